#pragma once
// Base of the entering effects that draw the state just left over an optional background colour: it keeps
// that state from init and completes once the effect sets finish.
#include <memory>
#include <optional>

#include "org/brenlo/tavix/Color.h"
#include "org/brenlo/tavix/state/transition/Transition.h"

namespace tavix {

class PreviousStateTransition : public Transition {
public:
    /// Keeps the second state, the one just left.
    void init(const std::shared_ptr<GameState>& firstState, const std::shared_ptr<GameState>& secondState) override;
    bool isComplete() const override { return finish; }
    void postRender(StateBasedGame&, GameContainer&, Graphics&) override {}
    void preRender(StateBasedGame&, GameContainer&, Graphics&) override {}

protected:
    PreviousStateTransition() = default;
    explicit PreviousStateTransition(const Color& background) : background(background) {}

    /// Fills the whole container with the background, when there is one, keeping the context's colour.
    void fillBackground(GameContainer& container, Graphics& g);
    /// The state just left draws itself.
    void renderPrevious(StateBasedGame& game, GameContainer& container, Graphics& g);
    /// Within the clip: the background, then the state just left, its transform changes undone.
    void renderPreviousClipped(StateBasedGame& game, GameContainer& container, Graphics& g, int x, int y, int width,
                               int height);

    std::shared_ptr<GameState> prev;
    std::optional<Color> background;
    bool finish = false;
};

}  // namespace tavix
