#pragma once
// Positions are drawing-context pixels, y counted from the top.
#include "org/brenlo/tavix/ControlledInputReciever.h"

namespace tavix {

class MouseListener : public virtual ControlledInputReciever {
public:
    virtual void mouseClicked(int button, int x, int y, int clickCount) = 0;
    virtual void mouseDragged(int oldx, int oldy, int newx, int newy) = 0;
    virtual void mouseMoved(int oldx, int oldy, int newx, int newy) = 0;
    virtual void mousePressed(int button, int x, int y) = 0;
    virtual void mouseReleased(int button, int x, int y) = 0;
    virtual void mouseWheelMoved(int change) = 0;
};

}  // namespace tavix
