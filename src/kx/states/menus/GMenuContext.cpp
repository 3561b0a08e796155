/*
 * Keeps one shared menu backdrop. The constructor only stores the random source, and init loads
 * pictures, clouds and flames and fills the block grid from the pool, once. update and render then
 * step and draw the parts in a fixed order. Flames one and three go through the anims list; flame
 * two is stepped and drawn on its own, so it lands above the top picture.
 */
#include "kx/states/menus/GMenuContext.h"

#include "kx/data/Config.h"
#include "org/brenlo/tavix/AngelCodeFont.h"

namespace kx {

GMenuContext& GMenuContext::getInstance() {
    static GMenuContext instance;
    return instance;
}

// The pool reads the tile sheet, which exists only once the resources are registered: it is made in init.
GMenuContext::GMenuContext(std::shared_ptr<Random> random) : random(std::move(random)) {}

void GMenuContext::init() {
    // The flag is set before loading, so every later call returns at once.
    if (initialized) return;
    initialized = true;
    loadResources();
    bp = std::make_unique<PauseBlockPool>(random);
    // Kinds the pool returns nothing for are skipped, so the grid can hold fewer blocks than
    // BLOCKS lists.
    for (D kind : PauseBlockPool::BLOCKS)
        if (auto block = bp->get(kind)) grid.push_back(std::move(block));
}

void GMenuContext::loadResources() {
    Config& config = Config::getInstance();
    sun = config.getImage("ADVALVAS", "SUN");
    bottom = config.getImage("BG_MENU_BOTTOM");
    top = config.getImage("BG_MENU_TOP");
    struct Cloud {
        const char* sprite;
        float x, y, step;
    };
    static const Cloud CLOUDS[] = {{"CLOUD1", 638, 0, 0.3f},  {"CLOUD2", -75, 270, 0.4f}, {"CLOUD3", 512, 186, 0.3f},
                                   {"CLOUD4", -305, 0, 0.2f}, {"CLOUD5", -159, 0, 0.1f},  {"CLOUD6", 760, 0, 0.1f}};
    for (const Cloud& c : CLOUDS) {
        // A missing cloud picture skips both pushes together, keeping clouds and cloudSteps
        // aligned by index for update.
        if (auto picture = config.getImage("ADVALVAS", c.sprite)) {
            clouds.push_back(std::make_shared<ImageView>(picture, c.x, c.y));
            cloudSteps.push_back(c.step);
        }
    }
    eff_flame1 = config.getSystem("FLAME1");
    eff_flame1->setPosition(37, 545);
    // anims holds raw pointers; the unique_ptr members own the systems.
    anims.push_back(eff_flame1.get());
    eff_flame2 = config.getSystem("FLAME2");
    eff_flame2->setPosition(949, 712);
    eff_flame3 = config.getSystem("FLAME3");
    eff_flame3->setPosition(304, 727);
    anims.push_back(eff_flame3.get());
}

void GMenuContext::update(int delta) {
    for (auto& block : grid) block->update(delta);
    for (tavix::ParticleSystem* flame : anims) flame->update(delta);
    if (eff_flame2) eff_flame2->update(delta);
    // Steps per update, not per millisecond.
    for (std::size_t i = 0; i < clouds.size(); ++i) clouds[i]->moveRight(cloudSteps[i]);
    if (sun) sun->rotate(0.1f);
}

void GMenuContext::render(tavix::Graphics&) {
    if (bottom) bottom->draw(0, 0);
    for (auto& block : grid) block->render();
    for (tavix::ParticleSystem* flame : anims) flame->render();
    // The top picture comes after the blocks and flames one and three, but before flame two and
    // the clouds.
    if (drawFront && top) top->draw(0, 0);
    if (eff_flame2) eff_flame2->render();
    for (auto& cloud : clouds) cloud->render();
}

}  // namespace kx
