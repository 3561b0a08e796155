/*
 * Helpers that draw the state just left for the subclasses' postRender: init keeps it,
 * fillBackground paints the optional colour, and renderPreviousClipped combines both inside one
 * rectangle.
 */
#include "org/brenlo/tavix/state/transition/PreviousStateTransition.h"

#include "org/brenlo/tavix/Graphics.h"
#include "org/brenlo/tavix/state/GameState.h"
#include "org/brenlo/tavix/state/transition/FadeInTransition.h"

namespace tavix {

void PreviousStateTransition::init(const std::shared_ptr<GameState>&, const std::shared_ptr<GameState>& secondState) {
    prev = secondState;
}

void PreviousStateTransition::fillBackground(GameContainer& container, Graphics& g) {
    if (background) FadeInTransition::cover(container, g, *background);
}

void PreviousStateTransition::renderPrevious(StateBasedGame& game, GameContainer& container, Graphics& g) {
    if (prev) prev->render(container, game, g);
}

void PreviousStateTransition::renderPreviousClipped(StateBasedGame& game, GameContainer& container, Graphics& g,
                                                    int x, int y, int width, int height) {
    // The clip is set before the fill, so the background covers only this rectangle and not the
    // whole container.
    g.setClip(x, y, width, height);
    fillBackground(container, g);
    g.pushTransform();
    renderPrevious(game, container, g);
    g.popTransform();
    // The clip is cleared, not restored to one the caller may have set earlier.
    g.clearClip();
}

}  // namespace tavix
