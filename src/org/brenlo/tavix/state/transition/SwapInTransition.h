#pragma once
// The leaving half of a menu move: two panels slide over the screen from above and below, and the menu
// backdrop hides its front layer meanwhile.
#include <memory>

#include "org/brenlo/tavix/state/transition/Transition.h"

namespace tavix {

class Image;

class SwapInTransition : public Transition {
public:
    /// screenHeight above 768 scales the speed by screenHeight / 950; otherwise the factor is 2.
    SwapInTransition(std::shared_ptr<Image> imgTop, std::shared_ptr<Image> imgBottom, float screenHeight);

    void init(const std::shared_ptr<GameState>&, const std::shared_ptr<GameState>&) override {}
    bool isComplete() const override { return finish; }
    /// Both panels at their offsets.
    void postRender(StateBasedGame& game, GameContainer& container, Graphics& g) override;
    /// Switches the backdrop's front layer off, every frame.
    void preRender(StateBasedGame& game, GameContainer& container, Graphics& g) override;
    /// The top panel moves down by 0.6 and the bottom one up by 0.4 of distance * delta * swapTime;
    /// complete once the bottom panel reaches 0.
    void update(StateBasedGame& game, GameContainer& container, int delta) override;

private:
    std::shared_ptr<Image> imgTop;
    std::shared_ptr<Image> imgBottom;
    float offsetTop;
    float offsetBottom = 426.0f;
    float distance;
    float swapTime = 1.5f;
    bool finish = false;
};

}  // namespace tavix
