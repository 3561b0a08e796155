#pragma once
#include "org/brenlo/tavix/command/ControllerControl.h"

namespace tavix {

/// A controller button, numbered from 1 as the input handler reports them.
class ControllerButtonControl : public ControllerControl {
public:
    ControllerButtonControl(int controller, int button) : ControllerControl(controller, BUTTON_EVENT, button) {}
};

}  // namespace tavix
