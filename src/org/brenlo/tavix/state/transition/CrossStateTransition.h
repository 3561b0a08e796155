#pragma once
// Base of effects that draw both states: the current one between the first-state hook and the second
// state's own drawing with its two hooks.
#include <memory>

#include "org/brenlo/tavix/state/transition/Transition.h"

namespace tavix {

class CrossStateTransition : public Transition {
public:
    explicit CrossStateTransition(std::shared_ptr<GameState> secondState) : secondState(std::move(secondState)) {}

    /// The second-state hook before, the second state's drawing, then the hook after.
    void postRender(StateBasedGame& game, GameContainer& container, Graphics& g) override;
    virtual void postRenderSecondState(StateBasedGame&, GameContainer&, Graphics&) {}
    /// The first-state hook.
    void preRender(StateBasedGame& game, GameContainer& container, Graphics& g) override;
    virtual void preRenderFirstState(StateBasedGame&, GameContainer&, Graphics&) {}
    virtual void preRenderSecondState(StateBasedGame&, GameContainer&, Graphics&) {}
    void update(StateBasedGame&, GameContainer&, int) override {}

private:
    std::shared_ptr<GameState> secondState;
};

}  // namespace tavix
