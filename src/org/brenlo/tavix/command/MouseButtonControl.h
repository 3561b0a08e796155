/*
 * Mouse buttons compare and hash by button number alone. A key control with the same number is
 * never equal, because the cast to MouseButtonControl fails.
 */
#pragma once
#include "org/brenlo/tavix/command/Control.h"

namespace tavix {

/// A mouse button, 0 being the left one.
class MouseButtonControl : public Control {
public:
    explicit MouseButtonControl(int button) : button(button) {}

    bool equals(const Control& other) const override {
        const auto* o = dynamic_cast<const MouseButtonControl*>(&other);
        return o && o->button == button;
    }
    std::size_t hashCode() const override { return static_cast<std::size_t>(button); }

private:
    int button;
};

}  // namespace tavix
