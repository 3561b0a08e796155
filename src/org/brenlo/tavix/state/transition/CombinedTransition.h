#pragma once
// Several transitions at once: updated in order, drawn around the state in nested order.
#include <memory>
#include <vector>

#include "org/brenlo/tavix/state/transition/Transition.h"

namespace tavix {

class CombinedTransition : public Transition {
public:
    /// Appends a part.
    void addTransition(std::unique_ptr<Transition> t) { transitions.push_back(std::move(t)); }

    /// Every part, from the last to the first.
    void init(const std::shared_ptr<GameState>& firstState, const std::shared_ptr<GameState>& secondState) override;
    /// Every part is complete (also when there are none).
    bool isComplete() const override;
    /// Every part, from the last to the first.
    void postRender(StateBasedGame& game, GameContainer& container, Graphics& g) override;
    /// Every part, in order.
    void preRender(StateBasedGame& game, GameContainer& container, Graphics& g) override;
    /// Each part not yet complete, in order.
    void update(StateBasedGame& game, GameContainer& container, int delta) override;

private:
    std::vector<std::unique_ptr<Transition>> transitions;
};

}  // namespace tavix
