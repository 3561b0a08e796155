#pragma once
// The previous screen shrinks to a thumbnail at the left, then, after a pause, the new one grows from a
// thumbnail at the right to the full container.
#include "org/brenlo/tavix/state/transition/PreviousStateTransition.h"

namespace tavix {

class SelectTransition : public PreviousStateTransition {
public:
    SelectTransition() = default;
    explicit SelectTransition(const Color& background) : PreviousStateTransition(background) {}

    /// The shrinking thumbnail of the previous state while it still moves back.
    void postRender(StateBasedGame& game, GameContainer& container, Graphics& g) override;
    /// The parked thumbnail once it has moved back, then the frame the current state is drawn into.
    void preRender(StateBasedGame& game, GameContainer& container, Graphics& g) override;
    void update(StateBasedGame& game, GameContainer& container, int delta) override;

private:
    void drawThumbnail(StateBasedGame& game, GameContainer& container, Graphics& g);

    float scale1 = 1.0f;
    float xp1 = 0;
    float yp1 = 0;
    float scale2 = 0.4f;
    float xp2 = 0;
    float yp2 = 0;
    int pause = 300;
    bool init_ = false;
    bool moveBackDone = false;
};

}  // namespace tavix
