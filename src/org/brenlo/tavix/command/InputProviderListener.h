#pragma once
#include "org/brenlo/tavix/command/Command.h"

namespace tavix {

/// Told when a control bound to a command is pressed or released.
class InputProviderListener {
public:
    virtual ~InputProviderListener() = default;
    virtual void controlPressed(Command& command) = 0;
    virtual void controlReleased(Command& command) = 0;
};

}  // namespace tavix
