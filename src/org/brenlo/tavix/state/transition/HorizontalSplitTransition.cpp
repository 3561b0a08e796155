/*
 * Slides the two halves of the previous screen apart horizontally by one pixel per millisecond,
 * complete once the offset passes half the width.
 */
#include "org/brenlo/tavix/state/transition/HorizontalSplitTransition.h"

#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/Graphics.h"

namespace tavix {

void HorizontalSplitTransition::update(StateBasedGame&, GameContainer& container, int delta) {
    offset += static_cast<float>(delta);
    // Example: width 800 ends once the offset exceeds 400.
    if (offset > container.getWidth() / 2) finish = true;
}

void HorizontalSplitTransition::postRender(StateBasedGame& game, GameContainer& container, Graphics& g) {
    int w = container.getWidth();
    int h = container.getHeight();
    g.translate(-offset, 0);
    renderPreviousClipped(game, container, g, static_cast<int>(-offset), 0, w / 2, h);
    g.translate(offset * 2, 0);
    renderPreviousClipped(game, container, g, w / 2 + static_cast<int>(offset), 0, w / 2, h);
    // The three shifts sum to zero, leaving the context's translation as found.
    g.translate(-offset, 0);
}

}  // namespace tavix
