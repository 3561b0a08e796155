#include "kx/games/effects/Effects.h"

#include <algorithm>

#include "kx/data/Config.h"
#include "kx/games/blocks/Block.h"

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
};

// No systems and no sounds.
class NoServices : public Effects::Services {
public:
    std::shared_ptr<tavix::ParticleSystem> getSystem(const std::string&, const std::optional<std::string>&) override {
        return nullptr;
    }
    void playSound(const std::string&) override {}
};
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
    if (lightningBolts) lightningBolts->render(g);
    if (effects)
        for (const auto& s : *effects) s->render();
}

void Effects::reset(D zone, bool withHud) {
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
