/*
 * Reveals the new screen through circles that grow over the previous one. The first update places
 * the circles and each update grows them. preRender draws the previous state and turns the circles
 * into a mask for the drawing that follows. postRender resets that mask once the current state has
 * drawn. A 1000 ms timer, counted down by delta, ends the effect.
 */
#include "org/brenlo/tavix/state/transition/BlobbyTransition.h"

#include <chrono>
#include <random>

#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/Graphics.h"
#include "org/brenlo/tavix/util/MaskUtil.h"

namespace tavix {

namespace {

// The engine sits behind a shared pointer so the returned function can be copied while every call
// still advances one sequence; the seed is the steady clock's tick count cut to 32 bits.
BlobbyTransition::Random clockSeeded() {
    auto engine = std::make_shared<std::mt19937>(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return [engine] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(*engine); };
}

}  // namespace

BlobbyTransition::BlobbyTransition() : random(clockSeeded()) {}

BlobbyTransition::BlobbyTransition(const Color& background)
    : PreviousStateTransition(background), random(clockSeeded()) {}

void BlobbyTransition::update(StateBasedGame&, GameContainer& container, int delta) {
    // Placed on the first update, when the container width is first at hand.
    if (blobs.empty()) {
        float width = static_cast<float>(container.getWidth());
        for (int i = 0; i < blobCount; i++) {
            float x = random() * width;
            // Both coordinates spread over the width, so on a wide screen some circles start below it.
            float y = random() * width;
            // growSpeed lies in [1, 2); the radius starts at 0.
            blobs.push_back({x, y, 1 + random(), 0});
        }
    }
    // Example: growSpeed 1.5 and delta 16 add 9.6 pixels of radius.
    for (Blob& b : blobs) b.rad += delta * b.growSpeed * 0.4f;
    timer -= delta;
    // Strictly below 0, so with delta 16 the effect ends on the 63rd update (1000 - 63 * 16 = -8).
    if (timer < 0) finish = true;
}

void BlobbyTransition::preRender(StateBasedGame& game, GameContainer& container, Graphics& g) {
    renderPrevious(game, container, g);
    // The ovals only define the mask; after drawOnMask, the background fill and the current
    // state's drawing are limited to the circles until postRender.
    MaskUtil::defineMask();
    for (const Blob& b : blobs) g.fillOval(b.x - b.rad, b.y - b.rad, b.rad * 2, b.rad * 2);
    MaskUtil::finishDefineMask();
    MaskUtil::drawOnMask();
    fillBackground(container, g);
}

void BlobbyTransition::postRender(StateBasedGame&, GameContainer&, Graphics&) { MaskUtil::resetMask(); }

}  // namespace tavix
