#pragma once
// The mouse events, each doing nothing unless overridden. Positions are drawing-context pixels, y counted
// from the top.
#include "org/brenlo/tavix/ControlledInputReciever.h"

namespace tavix {

class MouseListener : public virtual ControlledInputReciever {
public:
    virtual void mouseClicked(int button, int x, int y, int clickCount) {}
    virtual void mouseDragged(int oldx, int oldy, int newx, int newy) {}
    virtual void mouseMoved(int oldx, int oldy, int newx, int newy) {}
    virtual void mousePressed(int button, int x, int y) {}
    virtual void mouseReleased(int button, int x, int y) {}
    virtual void mouseWheelMoved(int change) {}
};

}  // namespace tavix
