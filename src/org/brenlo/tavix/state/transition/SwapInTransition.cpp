/*
 * The top panel starts one image height above the screen and the bottom one at 426, and update
 * moves them towards each other until the bottom panel reaches 0. preRender keeps the backdrop's
 * front layer off, and postRender draws both panels.
 */
#include "org/brenlo/tavix/state/transition/SwapInTransition.h"

#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/state/transition/TransitionHooks.h"

namespace tavix {

SwapInTransition::SwapInTransition(std::shared_ptr<Image> top, std::shared_ptr<Image> bottom, float screenHeight)
    : imgTop(std::move(top)), imgBottom(std::move(bottom)) {
    offsetTop = -static_cast<float>(imgTop->getHeight());
    // Screens of 768 or less move at twice the base speed, while 1080 gives about 1.14.
    distance = screenHeight > 768.0f ? screenHeight / 950.0f : 2.0f;
}

void SwapInTransition::update(StateBasedGame&, GameContainer&, int delta) {
    // The steps are worked in double and stored as float, as the panel positions always were.
    offsetTop = static_cast<float>(offsetTop + 0.6 * distance * delta * swapTime);
    // With distance 2 and 16 ms frames the bottom panel rises 19.2 pixels a frame, so from 426 it
    // arrives after 23 updates; the top panel falls 28.8.
    offsetBottom = static_cast<float>(offsetBottom - 0.4 * distance * delta * swapTime);
    // The offset is not clamped, so the bottom panel can end slightly above 0.
    if (offsetBottom <= 0) finish = true;
}

void SwapInTransition::preRender(StateBasedGame&, GameContainer&, Graphics&) {
    if (auto hooks = TransitionHooks::get()) hooks->setDrawFront(false);
}

void SwapInTransition::postRender(StateBasedGame&, GameContainer&, Graphics&) {
    imgTop->draw(0, offsetTop);
    imgBottom->draw(0, offsetBottom);
}

}  // namespace tavix
