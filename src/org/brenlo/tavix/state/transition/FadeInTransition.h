#pragma once
// Fades a colour away, revealing the state beneath.
#include "org/brenlo/tavix/Color.h"
#include "org/brenlo/tavix/state/transition/Transition.h"

namespace tavix {

class FadeInTransition : public Transition {
public:
    /// Black over 300 ms.
    FadeInTransition();
    explicit FadeInTransition(const Color& color);
    /// The colour is copied with alpha 1.
    FadeInTransition(const Color& color, int fadeTime);

    void init(const std::shared_ptr<GameState>&, const std::shared_ptr<GameState>&) override {}
    bool isComplete() const override { return color.a <= 0; }
    /// Covers the container with the colour at its current alpha.
    void postRender(StateBasedGame& game, GameContainer& container, Graphics& g) override;
    void preRender(StateBasedGame&, GameContainer&, Graphics&) override {}
    /// Alpha falls by delta / fadeTime, not below 0; a fadeTime of 0 or less ends it at once
    /// (never 0 / 0 on a paused frame).
    void update(StateBasedGame& game, GameContainer& container, int delta) override;

    /// Fills the whole container with the colour, leaving the context's colour as it was.
    static void cover(GameContainer& container, Graphics& g, const Color& color);

private:
    Color color;
    int fadeTime;
};

}  // namespace tavix
