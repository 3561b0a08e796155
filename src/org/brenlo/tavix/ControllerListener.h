/*
 * Gives input listeners per-controller callbacks for the buttons and the four directions, with
 * pressed and released as separate calls, so a subclass overrides only the ones it needs.
 */
#pragma once
// The controller events, each doing nothing unless overridden. Controller buttons are numbered from 1.
#include "org/brenlo/tavix/ControlledInputReciever.h"

namespace tavix {

// Virtual inheritance: a class that combines this with other classes deriving virtually from
// ControlledInputReciever holds one shared copy of it.
class ControllerListener : public virtual ControlledInputReciever {
public:
    virtual void controllerButtonPressed(int controller, int button) {}
    virtual void controllerButtonReleased(int controller, int button) {}
    virtual void controllerDownPressed(int controller) {}
    virtual void controllerDownReleased(int controller) {}
    virtual void controllerLeftPressed(int controller) {}
    virtual void controllerLeftReleased(int controller) {}
    virtual void controllerRightPressed(int controller) {}
    virtual void controllerRightReleased(int controller) {}
    virtual void controllerUpPressed(int controller) {}
    virtual void controllerUpReleased(int controller) {}
};

}  // namespace tavix
