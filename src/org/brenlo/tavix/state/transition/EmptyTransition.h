#pragma once
// No effect: complete from the start, so a phase with it ends in the update in which it starts.
#include "org/brenlo/tavix/state/transition/Transition.h"

namespace tavix {

class EmptyTransition : public Transition {
public:
    void init(const std::shared_ptr<GameState>& firstState, const std::shared_ptr<GameState>& secondState) override {}
    bool isComplete() const override { return true; }
    void postRender(StateBasedGame& game, GameContainer& container, Graphics& g) override {}
    void preRender(StateBasedGame& game, GameContainer& container, Graphics& g) override {}
    void update(StateBasedGame& game, GameContainer& container, int delta) override {}
};

}  // namespace tavix
