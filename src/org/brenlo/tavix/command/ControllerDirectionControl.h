/*
 * Each direction wraps an event number, and the control is built with button 0. It is therefore
 * equal to any controller control of the same controller and event whose button is 0.
 */
#pragma once
#include "org/brenlo/tavix/command/ControllerControl.h"

namespace tavix {

/// One of a controller's four directions.
class ControllerDirectionControl : public ControllerControl {
public:
    struct Direction {
        int event;
    };
    static constexpr Direction LEFT{LEFT_EVENT};
    static constexpr Direction UP{UP_EVENT};
    static constexpr Direction DOWN{DOWN_EVENT};
    static constexpr Direction RIGHT{RIGHT_EVENT};

    ControllerDirectionControl(int controller, Direction direction)
        : ControllerControl(controller, direction.event, 0) {}
};

}  // namespace tavix
