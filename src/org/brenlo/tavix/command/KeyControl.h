/*
 * Keys compare and hash by key code alone, so a fresh KeyControl built from an event finds a
 * binding made with another object of the same code.
 */
#pragma once
#include "org/brenlo/tavix/command/Control.h"

namespace tavix {

/// A key, by its key code.
class KeyControl : public Control {
public:
    explicit KeyControl(int keycode) : keycode(keycode) {}

    bool equals(const Control& other) const override {
        const auto* o = dynamic_cast<const KeyControl*>(&other);
        return o && o->keycode == keycode;
    }
    std::size_t hashCode() const override { return static_cast<std::size_t>(keycode); }

private:
    int keycode;
};

}  // namespace tavix
