#pragma once
// The pause screen over a level: the zone's background, twenty drifting tile blocks, the word "paused"
// with a burst of stars, and an arrow. The arrow, Escape, P or Pause go back to the level, which resumes
// where it stopped instead of starting again.
#include <array>
#include <memory>
#include <vector>

#include "kx/data/enums/D.h"
#include "kx/games/LevelContext.h"
#include "kx/states/layout/ImageButton.h"
#include "kx/states/layout/PauseBlock.h"
#include "kx/states/layout/PauseBlockPool.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/SpriteSheet.h"
#include "org/brenlo/tavix/particles/ParticleSystem.h"
#include "org/brenlo/tavix/state/BasicGameState.h"

namespace kx {

class PauseState : public tavix::BasicGameState {
public:
    static constexpr int BLOCKS = 20;

    /// context: the level's effects facade, whose zone background shows behind the screen; the running game's
    /// unless given.
    explicit PauseState(LevelContext context = LevelContext::running());

    D getID() const override { return stateID; }
    void init(tavix::GameContainer&, tavix::StateBasedGame&) override {}
    /// Everything shown is built anew for the game's zone; the level waiting to resume gets pause(zone).
    void enter(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    /// Moves the background, the blocks and the stars; P or Pause held resumes.
    void update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) override;
    void render(tavix::GameContainer& container, tavix::StateBasedGame& game, tavix::Graphics& g) override;
    /// Back to the paused level with a 300 ms fade out and in; the arrow does the same.
    void exit(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void pause(D) override {}
    void resume(D) override {}
    void start(tavix::StateBasedGame&) override {}

    void addEffect(std::unique_ptr<tavix::ParticleSystem> system, float x, float y);

    const std::shared_ptr<tavix::Image>& getPauseTxt() const { return pauseTxt; }
    const std::vector<std::unique_ptr<tavix::ParticleSystem>>& getEffects() const { return effects; }
    const std::array<std::unique_ptr<PauseBlock>, BLOCKS>& getGrid() const { return grid; }

private:
    D stateID = D::PAUSED;
    std::unique_ptr<ImageButton> bResume;
    std::vector<std::unique_ptr<tavix::ParticleSystem>> effects;
    std::array<std::unique_ptr<PauseBlock>, BLOCKS> grid;
    PauseBlockPool bp;
    std::shared_ptr<tavix::SpriteSheet> controls;
    std::shared_ptr<tavix::Image> pauseTxt;
    std::shared_ptr<tavix::Image> resumeOff, resumeOn;
    LevelContext context;
};

}  // namespace kx
