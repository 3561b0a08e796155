#pragma once
// Covers the state with a colour.
#include "org/brenlo/tavix/Color.h"
#include "org/brenlo/tavix/state/transition/Transition.h"

namespace tavix {

class FadeOutTransition : public Transition {
public:
    /// Black over 300 ms.
    FadeOutTransition();
    explicit FadeOutTransition(const Color& color);
    /// The colour is copied with alpha 0.
    FadeOutTransition(const Color& color, int fadeTime);

    void init(const std::shared_ptr<GameState>&, const std::shared_ptr<GameState>&) override {}
    bool isComplete() const override { return color.a >= 1; }
    /// Covers the container with the colour at its current alpha.
    void postRender(StateBasedGame& game, GameContainer& container, Graphics& g) override;
    void preRender(StateBasedGame&, GameContainer&, Graphics&) override {}
    /// Alpha rises by delta / fadeTime, not above 1; a fadeTime of 0 or less ends it at once
    /// (never 0 / 0 on a paused frame).
    void update(StateBasedGame& game, GameContainer& container, int delta) override;

private:
    Color color;
    int fadeTime;
};

}  // namespace tavix
