/*
 * update grows offset by each frame's delta until it passes half the height. postRender draws the
 * previous state twice, each copy clipped to one half and shifted offset pixels away from the
 * middle.
 */
#include "org/brenlo/tavix/state/transition/VerticalSplitTransition.h"

#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/Graphics.h"

namespace tavix {

void VerticalSplitTransition::update(StateBasedGame&, GameContainer& container, int delta) {
    offset += static_cast<float>(delta);
    // This is an integer half: a 600 high container completes once offset exceeds 300.
    if (offset > container.getHeight() / 2) finish = true;
}

void VerticalSplitTransition::postRender(StateBasedGame& game, GameContainer& container, Graphics& g) {
    int w = container.getWidth();
    int h = container.getHeight();
    g.translate(0, -offset);
    renderPreviousClipped(game, container, g, 0, static_cast<int>(-offset), w, h / 2);
    // Unlike the horizontal split, the lower half starts from a fresh transform.
    g.resetTransform();
    g.translate(0, offset);
    renderPreviousClipped(game, container, g, 0, h / 2 + static_cast<int>(offset), w, h / 2);
    // This undoes the downward shift, leaving the transform as resetTransform left it.
    g.translate(0, -offset);
}

}  // namespace tavix
