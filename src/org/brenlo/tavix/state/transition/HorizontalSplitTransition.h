#pragma once
// The previous screen splits into a left and a right half that slide apart, one pixel per millisecond.
#include "org/brenlo/tavix/state/transition/PreviousStateTransition.h"

namespace tavix {

class HorizontalSplitTransition : public PreviousStateTransition {
public:
    HorizontalSplitTransition() = default;
    explicit HorizontalSplitTransition(const Color& background) : PreviousStateTransition(background) {}

    /// Each half of the previous state, clipped and moved offset pixels outwards.
    void postRender(StateBasedGame& game, GameContainer& container, Graphics& g) override;
    /// Complete once offset passes half the container's width.
    void update(StateBasedGame& game, GameContainer& container, int delta) override;

private:
    float offset = 0;
};

}  // namespace tavix
