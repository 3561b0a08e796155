#pragma once
// Controller buttons are numbered from 1.
#include "org/brenlo/tavix/ControlledInputReciever.h"

namespace tavix {

class ControllerListener : public virtual ControlledInputReciever {
public:
    virtual void controllerButtonPressed(int controller, int button) = 0;
    virtual void controllerButtonReleased(int controller, int button) = 0;
    virtual void controllerDownPressed(int controller) = 0;
    virtual void controllerDownReleased(int controller) = 0;
    virtual void controllerLeftPressed(int controller) = 0;
    virtual void controllerLeftReleased(int controller) = 0;
    virtual void controllerRightPressed(int controller) = 0;
    virtual void controllerRightReleased(int controller) = 0;
    virtual void controllerUpPressed(int controller) = 0;
    virtual void controllerUpReleased(int controller) = 0;
};

}  // namespace tavix
