#pragma once
// The animated backdrop every menu screen shares: a bottom picture, fourteen drifting blocks, three flames,
// an optional top picture, six clouds and a turning sun. One backdrop for the whole run, so its animation
// carries on from one menu screen to the next; each screen advances it in its update and draws it first.
#include <memory>
#include <vector>

#include "kx/states/layout/ImageView.h"
#include "kx/states/layout/PauseBlock.h"
#include "kx/states/layout/PauseBlockPool.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/particles/ParticleSystem.h"

namespace tavix {
class Graphics;
}

namespace kx {

class GMenuContext {
public:
    static GMenuContext& getInstance();

    /// The first call loads the pictures, flames and clouds and fills the blocks; later calls do nothing.
    /// Needs the resources registered (the tile sheet among them).
    void init();
    /// One frame: blocks, flames, clouds (a fixed step per update), the sun's turn.
    void update(int delta);
    void render(tavix::Graphics& g);

    bool isInitialized() const { return initialized; }

    /// The sun; the screens draw it at (45, -565) after the backdrop.
    std::shared_ptr<tavix::Image> sun;
    /// Whether the top picture is drawn; the swap transitions clear and set it.
    bool drawFront = true;

    const std::vector<std::unique_ptr<PauseBlock>>& getBlocks() const { return grid; }
    /// cloud1 to cloud6.
    const std::vector<std::shared_ptr<ImageView>>& getClouds() const { return clouds; }

    /// Where the menus draw the sun.
    static constexpr float SUN_X = 45.0f, SUN_Y = -565.0f;

    /// A backdrop of its own (tests); the game uses getInstance.
    explicit GMenuContext(std::shared_ptr<Random> random = Random::fromClock());

private:
    void loadResources();

    std::vector<tavix::ParticleSystem*> anims;
    std::unique_ptr<tavix::ParticleSystem> eff_flame1, eff_flame2, eff_flame3;
    std::vector<std::shared_ptr<ImageView>> clouds;
    std::vector<float> cloudSteps;
    std::vector<std::unique_ptr<PauseBlock>> grid;
    std::unique_ptr<PauseBlockPool> bp;
    std::shared_ptr<Random> random;
    std::shared_ptr<tavix::Image> bottom, top;
    bool initialized = false;
};

}  // namespace kx
