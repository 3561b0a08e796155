#pragma once
// The previous screen splits into a top and a bottom half that slide apart, one pixel per millisecond.
#include "org/brenlo/tavix/state/transition/PreviousStateTransition.h"

namespace tavix {

class VerticalSplitTransition : public PreviousStateTransition {
public:
    VerticalSplitTransition() = default;
    explicit VerticalSplitTransition(const Color& background) : PreviousStateTransition(background) {}

    /// Each half of the previous state, clipped and moved offset pixels outwards.
    void postRender(StateBasedGame& game, GameContainer& container, Graphics& g) override;
    /// Complete once offset passes half the container's height.
    void update(StateBasedGame& game, GameContainer& container, int delta) override;

private:
    float offset = 0;
};

}  // namespace tavix
