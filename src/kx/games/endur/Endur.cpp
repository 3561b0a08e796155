/*
 * Runs the endurance play state. enter builds the Hud first, because the EndurBoard takes the
 * Hud's block pool. It then builds the board and resets the zone effects. start hands the level to
 * the board. update and render delegate to PlayDriver, with lambdas for the board's part. Endur is
 * the board's EndurHost and passes its callbacks on to the Hud, Config, Profiles and Statistics.
 */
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
    // The atlas is checked first, so without a registered "OTHER" sheet getImage is never reached
    // and the sprite is simply null.
    if (!Config::spritesheets.count("OTHER")) return nullptr;
    return Config::getInstance().getImage("OTHER", sprite);
}

}  // namespace

Endur::Endur(std::shared_ptr<Random> random, LevelContext context)
    : random(random ? std::move(random) : Random::fromClock()), context(context) {}

void Endur::enter(tavix::GameContainer&, tavix::StateBasedGame& g) {
    // The game is kept for the HudOffer calls and levelEnded, which both need it after enter
    // returns.
    game = &g;
    shadow = other("TABLE_SHADOW");
    table = other("TABLE");
    hud = std::make_unique<Hud>(g, nullptr, context);
    // init runs before bonus_count is zeroed and Bonus is called, so those two steps act on a
    // set-up Hud.
    hud->init(g);
    hud->bonus_count = 0;
    hud->Bonus(g);
    // A fresh board: nothing a restart cut short (a button's lightning, a shuffle, a long flicker, a swaps
    // count) carries over into the next level.
    board = std::make_unique<EndurBoard>(static_cast<EndurHost&>(*this), hud->pool, std::make_shared<endur::ButtonPool>(),
                                         random, g.level.ZONE, context);
    // The effects are reset for the new level's zone only after the board exists.
    context.effects().reset(g.level.ZONE, true);
}

void Endur::start(tavix::StateBasedGame& g) {
    // EndurBoard::start returns at once when the board has already started or was refused, so
    // repeated calls are harmless.
    if (board) board->start(g.level);
}

void Endur::update(tavix::GameContainer& container, tavix::StateBasedGame& g, int delta) {
    // The first lambda checks the tutorial pages against the current score. The second lambda
    // steps the board by delta.
    PlayDriver::frame(
        context, container, g, delta, hud.get(), phase(),
        [&] {
            if (board) board->checkTutorMessages(g.level.LEVEL, context.statistics().score);
        },
        [&] {
            if (board) board->update(delta);
        });
}

void Endur::render(tavix::GameContainer& container, tavix::StateBasedGame& g, tavix::Graphics& gr) {
    // The table sprite is drawn at 285, 730 before the board, so the board covers it. The shadow
    // is passed on for the buttons.
    PlayDriver::draw(context, container, g, gr, hud.get(), phase(), [&] {
        if (!board) return;
        if (table) table->draw(285, 730);
        board->render(shadow);
    });
}

void Endur::mousePressed(int button, int x, int y) {
    // Clicks before the board has started are dropped, which includes clicks on a refused level.
    if (board && board->started) board->mousePressed(button, x, y);
}

void Endur::pause(D) { PlayDriver::pausePlay(context); }

void Endur::resume(D zone) { PlayDriver::resumePlay(context, zone); }

void Endur::playSound(const std::string& id) { Config::getInstance().playSound(id); }

void Endur::updateSpecial(const Block& cell) {
    if (hud) hud->updateSpecial(cell);
}

void Endur::showTutor(D page) {
    if (Profiles* profiles = context.profiles()) profiles->showTutor(page);
}

// Each bonus call builds a short-lived HudOffer from the current Hud and game.
bool Endur::freeBonus() { return HudOffer(hud.get(), game).freeBonus(); }

void Endur::flashBonus(bool on) { HudOffer(hud.get(), game).flashBonus(on); }

D Endur::bonusKind() { return HudOffer(hud.get(), game).bonusKind(); }

void Endur::bonusPlaced() { HudOffer(hud.get(), game).bonusPlaced(); }

void Endur::levelEnded(bool gameOver) {
    // Before the first enter, game is null and nothing is posted.
    if (game) context.statistics().postRender(game->level, gameOver);
}

}  // namespace kx
