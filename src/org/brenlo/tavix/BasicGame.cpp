/*
 * Records button presses and releases in the held-button grid, indexed by controller, then button.
 */
#include "org/brenlo/tavix/BasicGame.h"

namespace tavix {

void BasicGame::controllerButtonPressed(int controller, int button) {
    controllerButton.at(controller).at(button) = true;
}

void BasicGame::controllerButtonReleased(int controller, int button) {
    controllerButton.at(controller).at(button) = false;
}

}  // namespace tavix
