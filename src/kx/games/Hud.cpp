/*
 * Runs the heads-up strip of a level. The constructor lays out eight labels keyed 1 to 8, picks
 * the arrow and control pictures and publishes a new cell factory in the static bp; Bonus then
 * sets up the offer whose count updateSpecial runs down. Each update reads the pause and restart
 * keys, promotes a queued message, and then either updates the current box or starts the mode's
 * play state. The buttons are made on the first render, and Config::curMsg gates keys, buttons and
 * the start alike.
 */
#include "kx/games/Hud.h"

#include <cstdio>
#include <functional>

#include "kx/data/Config.h"
#include "kx/data/Dictionary.h"
#include "kx/data/Statistics.h"
#include "kx/states/layout/ClickListener.h"
#include "kx/states/messages/Notification.h"
#include "kx/utils/NumberFormat.h"
#include "org/brenlo/tavix/AngelCodeFont.h"
#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/Input.h"
#include "org/brenlo/tavix/state/StateBasedGame.h"
#include "org/brenlo/tavix/state/transition/FadeInTransition.h"
#include "org/brenlo/tavix/state/transition/FadeOutTransition.h"
#include "org/brenlo/tavix/util/ProcessDefaults.h"

namespace kx {

namespace {

constexpr int FADE_MS = 300;

// A missing dictionary entry shows as an empty label rather than failing.
std::string text(const std::string& id) { return Dictionary::getInstance().get(id).value_or(""); }

// Pads to at least two digits: 7 gives "07", while 123 stays "123"; the buffer holds any int.
std::string twoDigits(int n) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

std::unique_ptr<tavix::Transition> fadeOut() {
    return std::make_unique<tavix::FadeOutTransition>(tavix::Color(0.0f, 0.0f, 0.0f, 1.0f), FADE_MS);
}

std::unique_ptr<tavix::Transition> fadeIn() {
    return std::make_unique<tavix::FadeInTransition>(tavix::Color(0.0f, 0.0f, 0.0f, 1.0f), FADE_MS);
}

// The x-th picture of the sheet's top row, or null when the sheet is missing or too narrow, so an
// absent picture leaves a button without that face.
std::shared_ptr<tavix::Image> cellOf(const std::shared_ptr<tavix::SpriteSheet>& sheet, int x) {
    return sheet && x < sheet->getHorizontalCount() ? sheet->getSprite(x, 0) : nullptr;
}

}  // namespace

Hud::Hud(tavix::StateBasedGame& game, std::shared_ptr<Random> given, LevelContext context)
    : random(given ? std::move(given) : Random::fromClock()), context(context) {
    Config& config = Config::getInstance();
    auto values = config.getFont("fW25");
    auto captions = config.getFont("fW15");
    const D centre = D::CENTER_ALIGNMENT;
    const D left = D::LEFT_ALIGNMENT;
    // Keys 1 to 4 hold the values (offer count, score, tiles or moves left, level) and 5 to 8
    // their captions; the other methods reach them with at, so each must be made here.
    lbls.try_emplace(1, "", values, 222, 45, 80, 35, centre, centre, false);
    lbls.try_emplace(2, "", values, 415, 45, 150, 35, centre, centre, false);
    lbls.try_emplace(3, "", values, 693, 45, 80, 35, centre, centre, false);
    lbls.try_emplace(4, "", values, 592, 45, 55, 35, centre, centre, false);
    lbls.try_emplace(5, text("bonus"), captions, 178, 15, 100, 30, left, left, false);
    lbls.try_emplace(6, text("score"), captions, 427, 15, 100, 30, left, left, false);
    lbls.try_emplace(7, text("level"), captions, 592, 15, 100, 30, left, left, false);
    lbls.try_emplace(8, text("left"), captions, 702, 15, 100, 30, left, left, false);

    arrows = config.getSpriteSheet("ARROWS_SMALL");
    controls = config.getSpriteSheet("CONTROLS");
    // The arrow columns run left off, left on, right on, right off; the controls keep pause in
    // columns 0 and 3 and restart in 2 and 5.
    lOff = cellOf(arrows, 0);
    lOn = cellOf(arrows, 1);
    rOn = cellOf(arrows, 2);
    rOff = cellOf(arrows, 3);
    pauzeOff = cellOf(controls, 0);
    pauzeOn = cellOf(controls, 3);
    reloadOff = cellOf(controls, 2);
    reloadOn = cellOf(controls, 5);

    // The same factory goes into the static bp, so the latest display's level colours and zone are
    // what every user of Hud::bp sees.
    pool = std::make_shared<BlockPool>(game.level.BLOCKS, game.level.ZONE);
    bp = pool;
}

namespace {
// A process default: a test that makes a display leaves the next one the cell factory it found.
const bool defaultsListed = (tavix::ProcessDefaults::add(tavix::ProcessDefaults::held("Hud::bp", Hud::bp)), true);
}  // namespace

// PUZZLE, JIGSAW and every other mode map to NULL, for which update starts nothing.
D Hud::startedState(D modus) { return modus == D::MATCH3 || modus == D::ENDUR ? modus : D::NULL_; }

void Hud::init(tavix::StateBasedGame& game) {
    Profiles* profiles = context.profiles();
    if (!profiles) return;
    for (D sin : game.level.NEW_SINS) profiles->setAchSinsComplete(sin);
}

void Hud::showCount() { lbls.at(1).setText("x " + NumberFormat::grouped(bonus_count) + " ="); }

// A new offer needs the bonus enabled, no count left from an earlier offer, and at least one
// special in the level. Otherwise the offer cells are dropped and their labels blanked, while
// bonus_count keeps its value, so a new offer waits until the count is back at zero.
void Hud::Bonus(tavix::StateBasedGame& game) {
    const LevelDescriptor& level = game.level;
    enable_bonus = level.bonus;
    enable_tiles = level.tiled;
    enable_movesleft = level.moves;
    if (enable_bonus && bonus_count == 0 && !level.SPECIALS.empty()) {
        free_bonus = false;
        bonus1 = bp->get(D::RANDOM, -1, -1, -1);
        D special = level.SPECIALS[std::size_t(random->nextInt(int(level.SPECIALS.size())))];
        bonus2 = bp->get(special, -1, -1, -1);
        // The colour cell and the special cell sit side by side in the strip; a cell the factory
        // did not give is skipped.
        for (auto& [cell, x, y] : {std::tuple{bonus1, 166.0f, 40.0f}, std::tuple{bonus2, 310.0f, 42.0f}}) {
            if (!cell) continue;
            cell->setPosition(x, y);
            cell->mount();
        }
        // nextInt(n) stays below n, as the index draw above needs, so the count runs from 20 to
        // 48.
        bonus_count = 20 + random->nextInt(29);
        showCount();
        lbls.at(5).setText(text("bonus"));
    } else {
        bonus1 = nullptr;
        if (bonus2 && bonus2->fuse) bonus2->fuse->remove();
        bonus2 = nullptr;
        lbls.at(1).setText("");
        lbls.at(3).setText("");
        lbls.at(5).setText("");
    }
    lbls.at(8).setText(enable_tiles ? text("tiles_left") : enable_movesleft ? text("moves_left") : "");
}

// Only cells of the offer's colour count, and the count stops at zero: from 1, one such cell makes
// it 0 and frees the bonus. Any call with the count already at zero also sets free_bonus.
void Hud::updateSpecial(const Block& cell) {
    if (!enable_bonus) return;
    if (bonus1 && cell.type == bonus1->type && bonus_count >= 1) {
        bonus_count -= 1;
        showCount();
    }
    if (bonus_count == 0) free_bonus = true;
}

void Hud::reload(tavix::StateBasedGame& game) {
    if (Config::curMsg) return;
    game.reload = true;
    game.loadLevel(game.level.LEVEL, false);
}

void Hud::update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) {
    // The first update comes once the transition into the level, the last to draw the card's titles, has ended.
    if (!cardReleased) {
        cardReleased = true;
        Config::releaseCardFonts();
    }
    if (enable_bonus) {
        if (bonus1) bonus1->update(delta);
        if (bonus2) bonus2->update(delta);
    }
    // The pause and restart keys are read only while no message box is current.
    if (!Config::curMsg) {
        tavix::Input& input = *container.getInput();
        // A press acts once, however long the key is held.
        if (input.takeKeyPress(tavix::Input::KEY_P) || input.takeKeyPress(tavix::Input::KEY_PAUSE))
            game.pauseState(game.level.TYPE, D::PAUSED, fadeOut(), fadeIn());
        // A pending game.reload restarts the level as well as R does, but never while the game is
        // paused.
        if ((input.takeKeyPress(tavix::Input::KEY_R) || game.reload) && !game.paused) reload(game);
    }
    // A queued message may become current here, so the box is read afterwards and is updated on
    // this same frame.
    Config::checkNewMessages(&container);
    // Held for the call: the box may remove itself while it runs.
    if (std::shared_ptr<Notification> box = Config::curMsg) {
        box->update(container, game, delta);
        return;
    }
    // Neither a jigsaw level nor a mode without a started state is started; the others are started
    // on every frame that shows no box.
    if (game.level.TYPE == D::JIGSAW) return;
    D target = startedState(Config::MODUS);
    if (target == D::NULL_) return;
    if (auto state = game.getState(target)) state->start(game);
}

void Hud::makeButtons(tavix::GameContainer& container, tavix::StateBasedGame& game) {
    Config& config = Config::getInstance();
    // Buttons act inside render, also while a transition runs: nothing then, and nothing under a box.
    auto act = [&game](std::function<void()> action, bool checksBox = true) {
        return ClickListener::of([&game, action, checksBox] {
            if (game.transitioning() || (checksBox && Config::curMsg)) return;
            action();
        });
    };
    bHelp = std::make_unique<ImageButton>(
        container, 885, 24, config.getImage("ADVALVAS", "HELP_OFF"), config.getImage("ADVALVAS", "HELP_ON"), "CLICK",
        act([&game] { game.pauseState(game.level.TYPE, D::TUTORIAL, fadeOut(), fadeIn()); }));
    bMap = std::make_unique<ImageButton>(container, 910, 654, config.getImage("ADVALVAS", "MAP_OFF"),
                                         config.getImage("ADVALVAS", "MAP_ON"), "CLICK", act([this, &game] {
                                             // Leaving for the map stops the clock and clears the
                                             // level's numbers first.
                                             Statistics& stats = context.statistics();
                                             stats.stopWatch();
                                             stats.reset();
                                             game.enterState(D::ZONE_STATE, fadeOut(), fadeIn());
                                         }));
    bPauze = std::make_unique<ImageButton>(
        container, 38, 30, pauzeOff, pauzeOn, "CLICK",
        act([&game] { game.pauseState(game.level.TYPE, D::PAUSED, fadeOut(), fadeIn()); }));
    // The restart leaves the box check to reload.
    bReload = std::make_unique<ImageButton>(container, 80, 37, reloadOff, reloadOn, "CLICK",
                                            act([this, &game] { reload(game); }, false));
    // The save and level-step buttons exist only in edit mode; the save button reloads the level
    // with the edit flag flipped.
    if (Config::editMode) {
        bEdit = std::make_unique<ImageButton>(
            container, 10, 640, config.getImage("ADVALVAS", "SAVE_OFF"), config.getImage("ADVALVAS", "SAVE_ON"),
            "CLICK", act([&game] { game.loadLevel(game.level.LEVEL, !game.edit); }));
        bLeft = std::make_unique<ImageButton>(container, 10, 680, lOff, lOn, "CLICK",
                                              act([&game] { game.loadLevel(game.level.PREVIOUS, false); }));
        bRight = std::make_unique<ImageButton>(container, 60, 680, rOff, rOn, "CLICK",
                                               act([&game] { game.loadLevel(game.level.NEXT, false); }));
    }
}

void Hud::render(tavix::GameContainer& container, tavix::Graphics& g, tavix::StateBasedGame& game) {
    // The buttons are made on the first render, once a container and a game are at hand, and are
    // kept after that.
    if (!bHelp) makeButtons(container, game);
    if (enable_bonus) {
        if (bonus1) bonus1->render();
        if (bonus2) bonus2->render();
    }
    Statistics& stats = context.statistics();
    if (enable_tiles)
        lbls.at(3).setText(twoDigits(stats.tilesLeft));
    else if (enable_movesleft)
        lbls.at(3).setText(twoDigits(stats.movesLeft));
    // Counted from 1, as the zone map's ticket and the loading card number the level.
    lbls.at(4).setText(twoDigits(game.level.LEVEL.idx + 1));
    lbls.at(2).setText(NumberFormat::grouped(stats.score));
    for (auto& [key, label] : lbls) label.render(g, std::nullopt);
    for (auto* b : {&bHelp, &bMap, &bPauze, &bReload})
        if (*b) (*b)->render(container, g);
    for (auto* b : {&bLeft, &bEdit, &bRight})
        if (*b) (*b)->render(container, g);
    // The box is drawn last, over the whole strip.
    if (std::shared_ptr<Notification> box = Config::curMsg) box->render(container, g);
}

}  // namespace kx
