#pragma once
// Entering: the previous screen spins and shrinks away over the new one.
#include "org/brenlo/tavix/state/transition/PreviousStateTransition.h"

namespace tavix {

class RotateTransition : public PreviousStateTransition {
public:
    RotateTransition() = default;
    explicit RotateTransition(const Color& background) : PreviousStateTransition(background) {}

    /// The previous state, scaled and rotated about the container's centre over the background.
    void postRender(StateBasedGame& game, GameContainer& container, Graphics& g) override;
    /// Half a degree and a thousandth of scale per millisecond; complete once past 500 degrees.
    void update(StateBasedGame& game, GameContainer& container, int delta) override;

private:
    float ang = 0;
    float scale = 1.0f;
};

}  // namespace tavix
