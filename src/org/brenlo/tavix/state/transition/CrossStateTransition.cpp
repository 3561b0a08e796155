/*
 * Draws the changed-to state over the current one, between its two hooks; preRender runs only the
 * first-state hook.
 */
#include "org/brenlo/tavix/state/transition/CrossStateTransition.h"

#include "org/brenlo/tavix/state/GameState.h"

namespace tavix {

void CrossStateTransition::postRender(StateBasedGame& game, GameContainer& container, Graphics& g) {
    preRenderSecondState(game, container, g);
    // A null second state skips only its drawing.
    if (secondState) secondState->render(container, game, g);
    postRenderSecondState(game, container, g);
}

void CrossStateTransition::preRender(StateBasedGame& game, GameContainer& container, Graphics& g) {
    preRenderFirstState(game, container, g);
}

}  // namespace tavix
