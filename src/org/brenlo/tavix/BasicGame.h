/*
 * Serves as both the game and its own input listener. The controller direction and button
 * callbacks set flags in fixed arrays, which subclasses read to learn what is held; keyboard,
 * mouse and lifecycle callbacks are ignored. A press sets a flag, the matching release clears it,
 * and nothing else writes them. Indexing goes through std::array::at, so a controller or button
 * outside the arrays throws instead of writing past them.
 */
#pragma once
// A game without states: a title, input callbacks that do nothing and a record of which controller
// directions and buttons are held.
#include <array>
#include <string>

#include "org/brenlo/tavix/Game.h"
#include "org/brenlo/tavix/InputListener.h"

namespace tavix {

class BasicGame : public Game, public InputListener {
public:
    // Fixed capacities of the flag arrays; a callback outside them throws std::out_of_range rather
    // than growing anything.
    static constexpr int MAX_CONTROLLERS = 20;
    static constexpr int MAX_CONTROLLER_BUTTONS = 100;

    explicit BasicGame(std::string title) : title(std::move(title)) {}

    // Returns true on every call, so any request to close is granted.
    bool closeRequested() override { return true; }
    // A controller index of MAX_CONTROLLERS or more, or a button of MAX_CONTROLLER_BUTTONS or more,
    // fails with std::out_of_range.
    void controllerButtonPressed(int controller, int button) override;
    void controllerButtonReleased(int controller, int button) override;
    // A negative controller converts to a huge unsigned index inside at and throws as well.
    void controllerDownPressed(int controller) override { controllerDown.at(controller) = true; }
    void controllerDownReleased(int controller) override { controllerDown.at(controller) = false; }
    void controllerLeftPressed(int controller) override { controllerLeft.at(controller) = true; }
    void controllerLeftReleased(int controller) override { controllerLeft.at(controller) = false; }
    void controllerRightPressed(int controller) override { controllerRight.at(controller) = true; }
    void controllerRightReleased(int controller) override { controllerRight.at(controller) = false; }
    void controllerUpPressed(int controller) override { controllerUp.at(controller) = true; }
    void controllerUpReleased(int controller) override { controllerUp.at(controller) = false; }
    std::string getTitle() override { return title; }
    void inputEnded() override {}
    void inputStarted() override {}
    bool isAcceptingInput() override { return true; }
    void keyPressed(int, char16_t) override {}
    void keyReleased(int, char16_t) override {}
    void mouseClicked(int, int, int, int) override {}
    void mouseDragged(int, int, int, int) override {}
    void mouseMoved(int, int, int, int) override {}
    void mousePressed(int, int, int) override {}
    void mouseReleased(int, int, int) override {}
    void mouseWheelMoved(int) override {}
    // The Input passed in is dropped; held state comes only from the callbacks above.
    void setInput(Input*) override {}

protected:
    std::string title;
    // All flags start false, meaning released, until the first press arrives.
    std::array<bool, MAX_CONTROLLERS> controllerLeft{};
    std::array<bool, MAX_CONTROLLERS> controllerRight{};
    std::array<bool, MAX_CONTROLLERS> controllerUp{};
    std::array<bool, MAX_CONTROLLERS> controllerDown{};
    std::array<std::array<bool, MAX_CONTROLLER_BUTTONS>, MAX_CONTROLLERS> controllerButton{};
};

}  // namespace tavix
