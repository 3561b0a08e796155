#include "kx/games/endur/Endur.h"

#include "kx/data/Config.h"
#include "kx/data/Statistics.h"
#include "kx/data/persist/profiles/Profiles.h"
#include "kx/games/effects/Effects.h"
#include "org/brenlo/tavix/state/StateBasedGame.h"

namespace kx {

namespace {

// A sprite of the atlas "OTHER"; none where nothing is registered (no display).
std::shared_ptr<tavix::Image> other(const std::string& sprite) {
    if (!Config::spritesheets.count("OTHER")) return nullptr;
    return Config::getInstance().getImage("OTHER", sprite);
}

}  // namespace

Endur::Endur(std::shared_ptr<Random> random) : random(random ? std::move(random) : Random::fromClock()) {}

void Endur::enter(tavix::GameContainer&, tavix::StateBasedGame& g) {
    game = &g;
    shadow = other("TABLE_SHADOW");
    table = other("TABLE");
    hud = std::make_unique<Hud>(g);
    hud->init(g);
    hud->bonus_count = 0;
    hud->Bonus(g);
    // A fresh board: nothing a restart cut short (a button's lightning, a shuffle, a long flicker, a swaps
    // count) carries over into the next level.
    board = std::make_unique<EndurBoard>(static_cast<EndurHost&>(*this), Hud::bp, std::make_shared<endur::ButtonPool>(),
                                         random, g.level.ZONE);
    if (Config::effects) Config::effects->reset(g.level.ZONE, true);
}

void Endur::start(tavix::StateBasedGame& g) {
    if (board) board->start(g.level);
}

void Endur::update(tavix::GameContainer& container, tavix::StateBasedGame& g, int delta) {
    auto effects = Config::effects;
    Statistics& stats = Statistics::getInstance();
    if (effects) effects->updateBack(delta);
    if (board) board->checkTutorMessages(g.level.LEVEL, stats.score);
    bool ended = board && board->core.STATE == Board::State::NULL_ && stats.postRender_;
    if (board && !ended) board->update(delta);
    if (hud) hud->update(container, g, delta);
    if (effects) effects->updateFront(delta);
}

void Endur::render(tavix::GameContainer& container, tavix::StateBasedGame& g, tavix::Graphics& gr) {
    auto effects = Config::effects;
    if (effects) effects->renderBack(gr);
    bool ended = board && board->core.STATE == Board::State::NULL_ && Statistics::getInstance().postRender_;
    if (board && !ended) {
        if (table) table->draw(285, 730);
        board->render(shadow);
    }
    if (hud) hud->render(container, gr, g);
    if (effects) effects->renderFront(gr);
}

void Endur::mousePressed(int button, int x, int y) {
    if (board && board->started) board->mousePressed(button, x, y);
}

void Endur::pause(D) {
    Statistics& stats = Statistics::getInstance();
    if (stats.stopWatch_) stats.pauseWatch();
}

void Endur::resume(D zone) {
    if (Config::effects) Config::effects->reset(zone, true);
    Statistics& stats = Statistics::getInstance();
    if (stats.stopWatch_) stats.resumeWatch();
}

void Endur::playSound(const std::string& id) { Config::getInstance().playSound(id); }

void Endur::updateSpecial(const Block& cell) {
    if (hud) hud->updateSpecial(cell);
}

void Endur::showTutor(D page) {
    if (Config::profiles) Config::profiles->showTutor(page);
}

bool Endur::freeBonus() { return hud && hud->free_bonus; }

void Endur::flashBonus(bool on) {
    if (!hud) return;
    if (hud->bonus1) hud->bonus1->Flash(on);
    if (hud->bonus2) hud->bonus2->Flash(on);
}

D Endur::bonusKind() { return hud && hud->bonus2 ? hud->bonus2->type : D::NULL_; }

void Endur::bonusPlaced() {
    if (!hud || !game) return;
    if (auto& special = hud->bonus2) {
        if (special->fuse) special->fuse->remove();
        if (special->bubble) special->bubble->remove();
    }
    hud->Bonus(*game);
}

void Endur::levelEnded(bool gameOver) {
    if (game) Statistics::getInstance().postRender(game->level, gameOver);
}

}  // namespace kx
