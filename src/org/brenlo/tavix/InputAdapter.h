#pragma once
// An input listener that ignores everything; derive and override what matters.
#include "org/brenlo/tavix/InputListener.h"

namespace tavix {

class InputAdapter : public InputListener {
public:
    void controllerButtonPressed(int controller, int button) override {}
    void controllerButtonReleased(int controller, int button) override {}
    void controllerDownPressed(int controller) override {}
    void controllerDownReleased(int controller) override {}
    void controllerLeftPressed(int controller) override {}
    void controllerLeftReleased(int controller) override {}
    void controllerRightPressed(int controller) override {}
    void controllerRightReleased(int controller) override {}
    void controllerUpPressed(int controller) override {}
    void controllerUpReleased(int controller) override {}
    void inputEnded() override {}
    void inputStarted() override {}
    bool isAcceptingInput() override { return acceptingInput; }
    void keyPressed(int key, char16_t c) override {}
    void keyReleased(int key, char16_t c) override {}
    void mouseClicked(int button, int x, int y, int clickCount) override {}
    void mouseDragged(int oldx, int oldy, int newx, int newy) override {}
    void mouseMoved(int oldx, int oldy, int newx, int newy) override {}
    void mousePressed(int button, int x, int y) override {}
    void mouseReleased(int button, int x, int y) override {}
    void mouseWheelMoved(int change) override {}
    virtual void setAcceptingInput(bool accepting) { acceptingInput = accepting; }
    void setInput(Input* input) override {}

private:
    bool acceptingInput = true;
};

}  // namespace tavix
