#pragma once
// The keyboard events, each doing nothing unless overridden.
#include "org/brenlo/tavix/ControlledInputReciever.h"

namespace tavix {

class KeyListener : public virtual ControlledInputReciever {
public:
    virtual void keyPressed(int key, char16_t c) {}
    /// c is the character of the key's last down event.
    virtual void keyReleased(int key, char16_t c) {}
};

}  // namespace tavix
