#pragma once
// A game state that ignores input and does nothing on enter and leave; concrete states supply the rest.
#include "org/brenlo/tavix/state/GameState.h"

namespace tavix {

class BasicGameState : public GameState {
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
    void enter(GameContainer& container, StateBasedGame& game) override {}
    void inputEnded() override {}
    void inputStarted() override {}
    bool isAcceptingInput() override { return true; }
    void keyPressed(int key, char16_t c) override {}
    void keyReleased(int key, char16_t c) override {}
    void leave(GameContainer& container, StateBasedGame& game) override {}
    void mouseClicked(int button, int x, int y, int clickCount) override {}
    void mouseDragged(int oldx, int oldy, int newx, int newy) override {}
    void mouseMoved(int oldx, int oldy, int newx, int newy) override {}
    void mousePressed(int button, int x, int y) override {}
    void mouseReleased(int button, int x, int y) override {}
    void mouseWheelMoved(int change) override {}
    void setInput(Input* input) override {}
};

}  // namespace tavix
