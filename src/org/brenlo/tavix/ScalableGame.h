#pragma once
// Wraps a game written for a fixed size and scales it to the container, letter-boxed when the aspect
// is kept, with the mouse coordinates corrected to match.
#include <memory>

#include "org/brenlo/tavix/Game.h"

namespace tavix {

class ScalableGame : public Game {
public:
    ScalableGame(std::shared_ptr<Game> held, int normalWidth, int normalHeight);
    ScalableGame(std::shared_ptr<Game> held, int normalWidth, int normalHeight, bool maintainAspect);

    bool closeRequested() override { return held->closeRequested(); }
    std::string getTitle() override { return held->getTitle(); }
    void init(GameContainer& container) override;
    /// The target size from the container's size, and the input's scale and offset from it.
    virtual void recalculateScale();
    /// Drawn unscaled on top of the held game; nothing here.
    virtual void renderOverlay(GameContainer&, Graphics&) {}
    void update(GameContainer& container, int delta) override;
    void render(GameContainer& container, Graphics& g) final;

    int getTargetWidth() const { return targetWidth; }
    int getTargetHeight() const { return targetHeight; }

private:
    int xoffset() const;
    int yoffset() const;

    std::shared_ptr<Game> held;
    float normalWidth;
    float normalHeight;
    bool maintainAspect;
    int targetWidth = 0;
    int targetHeight = 0;
    GameContainer* container = nullptr;
};

}  // namespace tavix
