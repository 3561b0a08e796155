/*
 * update runs two phases in order: the previous state shrinks from 1 to 0.4 while moving to (50, a
 * quarter of the height), then, after a 300 ms pause, the current state grows from 0.4 at the
 * right to full size at the origin. preRender sets the transform and clip that the current state
 * is drawn in, and postRender resets them. The thumbnail is drawn after the current state while it
 * still moves, and before it once parked.
 */
#include "org/brenlo/tavix/state/transition/SelectTransition.h"

#include <algorithm>

#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/Graphics.h"

namespace tavix {

namespace {

constexpr float THUMBNAIL_SCALE = 0.4f;
constexpr float THUMBNAIL_X = 50;

}  // namespace

void SelectTransition::update(StateBasedGame&, GameContainer& container, int delta) {
    // Integer division comes first: a height of 600 gives 150.
    float quarterHeight = static_cast<float>(container.getHeight() / 4);
    if (!init_) {
        // Set on the first update, where the container is known: a width of 800 places the
        // incoming frame at 450, 150.
        xp2 = static_cast<float>(container.getWidth() / 2) + THUMBNAIL_X;
        yp2 = quarterHeight;
        init_ = true;
    }
    if (!moveBackDone) {
        // At 0.002 per millisecond the scale needs 300 ms to go from 1 to 0.4; the two positions
        // stop at their targets on their own.
        if (scale1 > THUMBNAIL_SCALE) {
            scale1 = std::max(THUMBNAIL_SCALE, scale1 - delta * 0.002f);
            xp1 = std::min(THUMBNAIL_X, xp1 + delta * 0.3f);
            yp1 = std::min(quarterHeight, yp1 + delta * 0.5f);
        } else {
            // This is set on the update after the scale has reached 0.4, and the return makes the
            // pause start counting on the next update.
            moveBackDone = true;
        }
        return;
    }
    pause -= delta;
    // The update that takes the pause to zero or below already starts growing the frame.
    if (pause > 0) return;
    if (scale2 < 1) {
        // For an 800 by 600 container all three reach their ends together after 300 ms: 0.6 of
        // scale, 450 pixels across and 150 pixels up.
        scale2 = std::min(1.0f, scale2 + delta * 0.002f);
        xp2 = std::max(0.0f, xp2 - delta * 1.5f);
        yp2 = std::max(0.0f, yp2 - delta * 0.5f);
    } else {
        finish = true;
    }
}

void SelectTransition::drawThumbnail(StateBasedGame& game, GameContainer& container, Graphics& g) {
    g.translate(xp1, yp1);
    g.scale(scale1, scale1);
    // The clip rectangle is the thumbnail's own: at scale 0.4 an 800 wide container gives 320
    // pixels, starting at xp1, yp1.
    g.setClip(static_cast<int>(xp1), static_cast<int>(yp1), static_cast<int>(scale1 * container.getWidth()),
              static_cast<int>(scale1 * container.getHeight()));
    renderPrevious(game, container, g);
    // Everything goes back to identity with no clip, dropping any transform or clip the caller had
    // set.
    g.resetTransform();
    g.clearClip();
}

void SelectTransition::preRender(StateBasedGame& game, GameContainer& container, Graphics& g) {
    // Once parked, the thumbnail is drawn first, so the growing current state covers it.
    if (moveBackDone) drawThumbnail(game, container, g);
    g.translate(xp2, yp2);
    g.scale(scale2, scale2);
    g.setClip(static_cast<int>(xp2), static_cast<int>(yp2), static_cast<int>(scale2 * container.getWidth()),
              static_cast<int>(scale2 * container.getHeight()));
}

void SelectTransition::postRender(StateBasedGame& game, GameContainer& container, Graphics& g) {
    g.resetTransform();
    if (!moveBackDone) drawThumbnail(game, container, g);
    // preRender's clip must not reach the next frame, least of all the next screen's.
    g.clearClip();
}

}  // namespace tavix
