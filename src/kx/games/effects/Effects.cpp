#include "kx/games/effects/Effects.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "kx/data/Config.h"
#include "kx/games/blocks/Block.h"
#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/opengl/TextureImpl.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "org/brenlo/tavix/opengl/renderer/SGL.h"
#include "org/brenlo/tavix/particles/ParticleRandom.h"

namespace kx {

namespace {
// The registered particle documents and sounds.
class ConfigServices : public Effects::Services {
public:
    std::shared_ptr<tavix::ParticleSystem> getSystem(const std::string& key,
                                                     const std::optional<std::string>& image) override {
        return image ? Config::getInstance().getSystem(key, *image) : Config::getInstance().getSystem(key);
    }
    void playSound(const std::string& id) override { Config::getInstance().playSound(id); }
    std::shared_ptr<tavix::ParticleSystem> getSystemAhead(const std::string& key) override {
        try {
            return Config::getInstance().getSystem(key);
        } catch (const tavix::TavixException&) {
            return nullptr;
        }
    }
};

// No systems and no sounds.
class NoServices : public Effects::Services {
public:
    std::shared_ptr<tavix::ParticleSystem> getSystem(const std::string&, const std::optional<std::string>&) override {
        return nullptr;
    }
    void playSound(const std::string&) override {}
};

// The documents the events start.
const char* const STARTED[] = {"BOMB",     "BONUS",    "BUBBLE", "BUTTONS1", "BUTTONS2", "CLUSTER",
                               "FUSE",     "LIGHTNING", "MESSAGE1", "MESSAGE2", "MOUNT",   "SCORE",
                               "STARS_WHITE", "STARS_YELLOW", "TORL"};
// Frames a warmed system runs: every emitter spawns on its first.
constexpr int WARM_FRAMES = 2;
// Far enough left of and above the view that no particle of a warm-up reaches it.
constexpr float OUTSIDE = -4096.0f;
// The middle of the game's screen.
constexpr float INSIDE_X = 512.0f;
constexpr float INSIDE_Y = 384.0f;
// What the warm-up's drawing changes (glPushAttrib's current, point, depth buffer, enable, colour buffer
// and texture groups): the colour, the point size and smoothing, the write masks, the blending and the texture.
constexpr unsigned DRAW_STATE = 0x00001 | 0x00002 | 0x00100 | 0x02000 | 0x04000 | 0x40000;
// The heap a chain reaction's first frame takes beyond what the level holds: its systems' pools and the software
// GL's binned drawing of a hundred systems, some 8 MB on the board benchmark's chain.
constexpr std::size_t CHAIN_HEAP = std::size_t(8) << 20;
// Under the game's mmap threshold, so the blocks come from the heap and stay in it once freed; and small, so
// they take its free holes first, among them pools' storage that was reserved but never written.
constexpr std::size_t HEAP_BLOCK = std::size_t(32) << 10;

// Takes bytes of heap, writes every page and frees it again: a page first written costs a fault, which on
// a software GL's frame adds up to milliseconds.
void faultInHeap(std::size_t bytes) {
    std::vector<void*> blocks;
    blocks.reserve(bytes / HEAP_BLOCK);
    for (std::size_t taken = 0; taken < bytes; taken += HEAP_BLOCK) {
        void* block = std::malloc(HEAP_BLOCK);
        if (!block) break;
        std::memset(block, 0, HEAP_BLOCK);
        // Keeps the compiler from dropping the unused block.
        asm volatile("" : : "r"(block) : "memory");
        blocks.push_back(block);
    }
    for (void* block : blocks) std::free(block);
}
}  // namespace

Effects::Effects() : Effects(std::make_shared<ConfigServices>()) {}

Effects::Effects(std::shared_ptr<Services> services, std::shared_ptr<LightningBolts> bolts)
    : lightningBolts(bolts ? std::move(bolts) : std::make_shared<LightningBolts>()), services(std::move(services)) {}

Effects::Effects(Silent) : services(std::make_shared<NoServices>()), silent(true) {}

const std::shared_ptr<Effects>& Effects::none() {
    static const std::shared_ptr<Effects> silentFacade(new Effects(Silent{}));
    return silentFacade;
}

void Effects::setBackgroundFactory(BackgroundFactory factory) { backgrounds = std::move(factory); }

void Effects::addEffect(const std::shared_ptr<tavix::ParticleSystem>& system, float x, float y) {
    if (!system) return;
    system->setPosition(x, y);
    if (!effects) effects.emplace();
    effects->push_back(system);
}

void Effects::start(const std::string& key, float x, float y, const std::optional<std::string>& image) {
    addEffect(services->getSystem(key, image), x, y);
}

void Effects::Block(float x, float y, int n) { start("BUTTONS" + std::to_string(n), x, y); }

void Effects::Bomb(float x, float y) {
    start("BOMB", x, y);
    services->playSound("BOMB");
}

void Effects::Bonus(float x, float y) {
    services->playSound("BONUS");
    start("BONUS", x, y);
}

std::shared_ptr<tavix::ParticleSystem> Effects::Bubble() { return services->getSystem("BUBBLE", std::nullopt); }

void Effects::Button(float x, float y, int n) {
    services->playSound("ENDUR");
    start("BUTTONS" + std::to_string(n), x, y);
}

void Effects::Cluster(const Grid& grid, const std::vector<int>& cells) {
    services->playSound("CLUSTER");
    for (std::size_t i = 1; i < cells.size(); ++i) {
        int index = cells[i - 1];
        if (index < 0 || index >= int(grid.size()) || !grid[std::size_t(index)]) continue;
        const auto& c = *grid[std::size_t(index)];
        start("CLUSTER", c.x + ::kx::Block::half, c.y + ::kx::Block::half);
    }
}

void Effects::Dumb() { services->playSound("DUMB"); }

std::shared_ptr<tavix::ParticleSystem> Effects::Fuse() { return services->getSystem("FUSE", std::nullopt); }

void Effects::lightning(D kind, float x, float y, const Grid& grid, const std::vector<int>& cells) {
    if (!lightningBolts) return;
    for (std::size_t i = 1; i < cells.size(); ++i) {
        int index = cells[i];
        if (index < 0 || index >= int(grid.size())) continue;
        if (const auto& c = grid[std::size_t(index)]) pts.emplace_back(int(c->x), int(c->y));
    }
    lightningBolts->Zapper(kind, x + ::kx::Block::half, y + ::kx::Block::half, pts);
    pts.clear();
}

void Effects::LightningEndur(D kind, float x, float y, const Grid& grid, const std::vector<int>& cells) {
    if (!cells.empty()) lightning(kind, x, y, grid, cells);
    start("LIGHTNING", x, y);
    services->playSound("WHOLE");
}

void Effects::LightningMatch3(D kind, float x, float y, const Grid& grid, const std::vector<int>& cells) {
    lightning(kind, x, y, grid, cells);
    start("LIGHTNING", x, y);
    services->playSound("WHOLE");
}

void Effects::LightningPuzzle(D kind, float x, float y, const Grid& grid, const std::vector<int>& cells) {
    LightningMatch3(kind, x, y, grid, cells);
}

void Effects::Message(D zone, const std::string& image, float x, float y) {
    bool dark = zone == D::ZONE0 || zone == D::ZONE1 || zone == D::ZONE2 || zone == D::ZONE3;
    start(dark ? "STARS_YELLOW" : "STARS_WHITE", x, y);
    start(dark ? "MESSAGE1" : "MESSAGE2", x, y, (dark ? "l_" : "h_") + image);
}

void Effects::Mount(float x, float y) {
    start("MOUNT", x, y);
    services->playSound("MOUNT");
}

void Effects::Score(const std::string& image, float x, float y) { start("SCORE", x, y, image); }

void Effects::Shuffle() { services->playSound("SHUFFLE"); }

void Effects::Solve() { services->playSound("SOLVE"); }

void Effects::Swaps() { services->playSound("CLUSTER"); }

void Effects::Torl(float x, float y) {
    start("TORL", x, y);
    services->playSound("TORL");
}

bool Effects::isEnded() const {
    if (!effects) return true;
    for (const auto& s : *effects)
        if ((s->getId() == "MESSAGE1" || s->getId() == "MESSAGE2") && !s->isFinnished()) return false;
    return true;
}

void Effects::renderBack(tavix::Graphics& g) {
    if (eff_bg) eff_bg->render(g);
}

void Effects::renderFront(tavix::Graphics& g) {
    if (Config::curMsg) return;
    if (!frontPrepared) prepareFront(g);
    if (lightningBolts) lightningBolts->render(g);
    if (effects)
        for (const auto& s : *effects) s->render();
}

bool Effects::warmUp() {
    tavix::SGL& gl = tavix::Renderer::current();
    if (silent || !gl.hasContext()) return false;
    tavix::ParticleRandom::Hold quiet;
    tavix::TextureImpl* bound = tavix::TextureImpl::getLastBind();
    gl.glPushAttrib(DRAW_STATE);
    gl.glPushMatrix();
    // A chain reaction's worth of systems alive at once, so that its pools' storage is kept for reuse and
    // the drawing has met that many particles once.
    std::vector<std::shared_ptr<tavix::ParticleSystem>> systems;
    std::size_t pools = 0;
    for (std::size_t round = pools; pools < tavix::ParticlePool::KEPT_STORAGE; round = pools) {
        for (const char* key : STARTED) {
            if (auto system = services->getSystemAhead(key)) {
                pools += system->getEmitters().size();
                systems.push_back(std::move(system));
            }
        }
        // Services without these documents.
        if (pools == round) break;
    }
    for (int frame = 0; frame < WARM_FRAMES; ++frame) {
        for (auto& system : systems) system->update(16);
        for (auto& system : systems) system->render(OUTSIDE, OUTSIDE);
    }
    // Once more inside the view with every write off, so that the drawing also bins that many particles.
    gl.glColorMask(false, false, false, false);
    gl.glDepthMask(false);
    for (auto& system : systems) system->render(INSIDE_X, INSIDE_Y);
    gl.glPopMatrix();
    // The texture the drawing code believes bound is the one GL has bound again.
    tavix::TextureImpl::unbind();
    if (bound) bound->bind();
    gl.glPopAttrib();
    return !systems.empty();
}

void Effects::prepareFront(tavix::Graphics& g) {
    frontPrepared = true;
    if (silent) return;
    if (lightningBolts) lightningBolts->warmUp(g);
    faultInHeap(CHAIN_HEAP);
}

void Effects::reset(D zone, bool withHud) {
    frontPrepared = false;
    // Once per process: the GL keeps its variants and the pools their storage.
    static bool warmed = false;
    if (withHud && !warmed) warmed = warmUp();
    effects.emplace();
    bool isZone = zone >= D::ZONE0 && zone <= D::ZONE6;
    if (isZone && backgrounds && !silent) eff_bg = backgrounds(zone, withHud);
}

void Effects::updateBack(int delta) {
    if (eff_bg) eff_bg->update(delta);
}

void Effects::updateFront(int delta) {
    if (Config::curMsg) return;
    if (lightningBolts) lightningBolts->update(delta);
    if (!effects) return;
    for (const auto& s : *effects) s->update(delta);
    // A finished system draws nothing and can never end a banner again: keeping it would only grow the list.
    std::erase_if(*effects, [](const auto& s) { return s->isFinnished(); });
}

}  // namespace kx
