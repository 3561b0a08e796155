#pragma once
// A controller button or direction: equal to any controller control of the same event, button and controller.
#include "org/brenlo/tavix/command/Control.h"

namespace tavix {

class ControllerControl : public Control {
public:
    static constexpr int BUTTON_EVENT = 0;
    static constexpr int LEFT_EVENT = 1;
    static constexpr int RIGHT_EVENT = 2;
    static constexpr int UP_EVENT = 3;
    static constexpr int DOWN_EVENT = 4;

    bool equals(const Control& other) const override {
        const auto* o = dynamic_cast<const ControllerControl*>(&other);
        return o && o->event == event && o->button == button && o->controllerNumber == controllerNumber;
    }
    std::size_t hashCode() const override { return static_cast<std::size_t>(event + button + controllerNumber); }

protected:
    ControllerControl(int controllerNumber, int event, int button)
        : event(event), button(button), controllerNumber(controllerNumber) {}

private:
    int event;
    int button;
    int controllerNumber;
};

}  // namespace tavix
