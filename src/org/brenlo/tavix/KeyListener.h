#pragma once
#include "org/brenlo/tavix/ControlledInputReciever.h"

namespace tavix {

class KeyListener : public virtual ControlledInputReciever {
public:
    virtual void keyPressed(int key, char16_t c) = 0;
    /// c is the character of the key's last down event.
    virtual void keyReleased(int key, char16_t c) = 0;
};

}  // namespace tavix
