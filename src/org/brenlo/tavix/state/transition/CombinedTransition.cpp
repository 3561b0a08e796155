/*
 * Runs its parts as one transition, complete once every part is. Pre-rendering goes first to last
 * and post-rendering last to first, so each part's drawing wraps around the parts after it.
 */
#include "org/brenlo/tavix/state/transition/CombinedTransition.h"

#include <algorithm>

namespace tavix {

void CombinedTransition::init(const std::shared_ptr<GameState>& firstState,
                              const std::shared_ptr<GameState>& secondState) {
    // Reverse order; every part receives the same two states.
    for (auto it = transitions.rbegin(); it != transitions.rend(); ++it) (*it)->init(firstState, secondState);
}

bool CombinedTransition::isComplete() const {
    return std::all_of(transitions.begin(), transitions.end(), [](const auto& t) { return t->isComplete(); });
}

void CombinedTransition::postRender(StateBasedGame& game, GameContainer& container, Graphics& g) {
    for (auto it = transitions.rbegin(); it != transitions.rend(); ++it) (*it)->postRender(game, container, g);
}

void CombinedTransition::preRender(StateBasedGame& game, GameContainer& container, Graphics& g) {
    for (auto& t : transitions) t->preRender(game, container, g);
}

void CombinedTransition::update(StateBasedGame& game, GameContainer& container, int delta) {
    for (auto& t : transitions) {
        // Finished parts are skipped, so each stops changing while slower ones go on.
        if (!t->isComplete()) t->update(game, container, delta);
    }
}

}  // namespace tavix
