#pragma once
// The entering half of a menu move: the two panels slide apart again, and the menu backdrop shows its front
// layer once they are gone.
#include <memory>

#include "org/brenlo/tavix/state/transition/Transition.h"

namespace tavix {

class Image;

class Swap0utTransition : public Transition {
public:
    /// screenHeight above 768 scales the speed by screenHeight / 950; otherwise the factor is 1. With down
    /// the top panel is slower and the move ends when the bottom panel has travelled its own height plus 1.
    Swap0utTransition(std::shared_ptr<Image> imgTop, std::shared_ptr<Image> imgBottom, float screenHeight,
                      bool down);

    void init(const std::shared_ptr<GameState>&, const std::shared_ptr<GameState>&) override {}
    bool isComplete() const override { return finish; }
    /// Both panels at their offsets.
    void postRender(StateBasedGame& game, GameContainer& container, Graphics& g) override;
    void preRender(StateBasedGame&, GameContainer&, Graphics&) override {}
    /// The top panel moves up by 0.7 (down) or 0.9 and the bottom one down by 0.4 of
    /// distance * delta * swapTime; on reaching the limit it completes and shows the front layer.
    void update(StateBasedGame& game, GameContainer& container, int delta) override;

private:
    std::shared_ptr<Image> imgTop;
    std::shared_ptr<Image> imgBottom;
    float offsetTop = -20.0f;
    float offsetBottom = 0.0f;
    float distance;
    float swapTime = 1.5f;
    bool finish = false;
    bool down;
};

}  // namespace tavix
