/*
 * update moves the two panels apart each frame and flags completion, and postRender draws both
 * images at their offsets at x 0.
 */
#include "org/brenlo/tavix/state/transition/Swap0utTransition.h"

#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/state/transition/TransitionHooks.h"

namespace tavix {

namespace {

/// Where the bottom panel stops unless it slides its own height.
constexpr float BOTTOM_LIMIT = 426.0f;

}  // namespace

Swap0utTransition::Swap0utTransition(std::shared_ptr<Image> top, std::shared_ptr<Image> bottom, float screenHeight,
                                     bool down)
    : imgTop(std::move(top)), imgBottom(std::move(bottom)), down(down) {
    // A 1080 high screen gives about 1.14; a screen of 768 or less moves at the base speed.
    distance = screenHeight > 768.0f ? screenHeight / 950.0f : 1.0f;
}

void Swap0utTransition::update(StateBasedGame&, GameContainer&, int delta) {
    double factor = down ? 0.7 : 0.9;
    // With distance 1 and a 16 ms frame the top panel rises 21.6 pixels (16.8 with down), and the
    // bottom one falls 9.6.
    offsetTop = static_cast<float>(offsetTop - factor * distance * delta * swapTime);
    offsetBottom = static_cast<float>(offsetBottom + 0.4 * distance * delta * swapTime);
    float limit = down ? static_cast<float>(imgBottom->getHeight() + 1) : BOTTOM_LIMIT;
    // Without down, reaching 426 at 9.6 pixels a frame takes 45 updates; completion still happens
    // when no hooks are installed.
    if (offsetBottom >= limit) {
        finish = true;
        if (auto hooks = TransitionHooks::get()) hooks->setDrawFront(true);
    }
}

void Swap0utTransition::postRender(StateBasedGame&, GameContainer&, Graphics&) {
    imgTop->draw(0, offsetTop);
    imgBottom->draw(0, offsetBottom);
}

}  // namespace tavix
