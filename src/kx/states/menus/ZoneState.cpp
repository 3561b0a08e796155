/*
 * Builds the zone map anew on each entry. It makes ten level buttons for the zone, and each is
 * locked unless the default profile has reached that level in the current mode. getImg picks each
 * button's pictures from the nine cells that init cuts. update and render drive the zone's
 * background effects and lay the current message box over everything else. While a box is current,
 * presses on the level buttons and on the map button are dropped.
 */
#include "kx/states/menus/ZoneState.h"

#include <algorithm>

#include "kx/data/Config.h"
#include "kx/data/Statistics.h"
#include "kx/games/effects/Effects.h"
#include "kx/states/menus/MenuScreen.h"
#include "org/brenlo/tavix/AngelCodeFont.h"
#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/state/StateBasedGame.h"

namespace kx {

namespace {

// A sprite missing from the sheet is skipped, not drawn.
void drawMessagesSprite(const std::string& sprite, int x, int y) {
    if (auto image = Config::getInstance().getImage("MESSAGES", sprite)) image->draw(float(x), float(y));
}

}  // namespace

ZoneState::ZoneState(LevelContext context)
    : ticket_lock(Config::getInstance().getSpriteSheet("TICKETS_LOCK")),
      ticket_off(Config::getInstance().getSpriteSheet("TICKETS_OFF")),
      ticket_on(Config::getInstance().getSpriteSheet("TICKETS_ON")), context(context) {}

// Each sheet gives cells 0 to 2. getImg reads them as [cell][sheet], with the off, on and lock
// sheet at 0, 1 and 2.
void ZoneState::init(tavix::GameContainer& container, tavix::StateBasedGame& game) {
    r1 = menus::cell(ticket_off, 0);
    r2 = menus::cell(ticket_on, 0);
    r3 = menus::cell(ticket_lock, 0);
    y1 = menus::cell(ticket_off, 1);
    y2 = menus::cell(ticket_on, 1);
    y3 = menus::cell(ticket_lock, 1);
    b1 = menus::cell(ticket_off, 2);
    b2 = menus::cell(ticket_on, 2);
    b3 = menus::cell(ticket_lock, 2);
    Config& config = Config::getInstance();
    lTitle = std::make_unique<TextLabel>("", config.getFont("fW60"), 350, 170, 450, 100, D::CENTER_ALIGNMENT,
                                         D::CENTER_ALIGNMENT, false);
    lSub = std::make_unique<TextLabel>("", config.getFont("fW21"), 350, 260, 450, 50, D::CENTER_ALIGNMENT,
                                       D::CENTER_ALIGNMENT, false);
    bMap = std::make_unique<ImageButton>(container, 910, 654, config.getImage("ADVALVAS", "MAP_OFF"),
                                         config.getImage("ADVALVAS", "MAP_ON"), "CLICK",
                                         menus::unlessMoving(game, [this, &container, &game] {
                                             // Unlike exit itself, the map button does nothing
                                             // while a message box is current.
                                             if (!Config::curMsg) exit(container, game);
                                         }));
}

void ZoneState::enter(tavix::GameContainer& container, tavix::StateBasedGame& game) {
    const D zone = game.ZONE;
    context.effects().reset(zone, false);
    // The buttons are rebuilt on every entry, since the zone and the reached levels may have
    // changed since the last visit.
    btns.clear();
    std::vector<int> reached;
    Profiles* profiles = context.profiles();
    // Without profiles or a default profile nothing is reached, so all ten levels show locked.
    if (std::shared_ptr<const Profile> prf = profiles ? profiles->getDefault() : nullptr) {
        if (Config::MODUS == D::MATCH3) reached = prf->lvlMatch3.values();
        if (Config::MODUS == D::PUZZLE) reached = prf->lvlPuzzle.values();
        if (Config::MODUS == D::ENDUR) reached = prf->lvlEndur.values();
    }
    lTitle->setText(menus::text("title" + std::to_string(zone.idx)));
    if (Config::MODUS == D::MATCH3 || Config::MODUS == D::ENDUR) lSub->setText(menus::text("sellvl"));
    if (Config::MODUS == D::PUZZLE) lSub->setText(menus::text("selpuz"));
    // Level n is 10 * zone + i. For i 0 to 4 the button goes in the upper row at x 380, 460, 540,
    // 620, 700; for i 5 to 9 it goes in the lower row at y 450. Zone 2 with i 7 gives level 27 at
    // (540, 450).
    for (int i = 0; i < 10; i++) {
        const int n = 10 * zone.idx + i;
        const int x = 380 + 80 * (i % 5);
        const int y = i < 5 ? 350 : 450;
        // A level is open only when its number is among the profile's reached values for the
        // current mode.
        const bool locked = std::find(reached.begin(), reached.end(), n) == reached.end();
        auto ticket = menus::unlessMoving(game, [&game, n] {
            // A press while a message box is current is dropped.
            if (Config::curMsg) return;
            // An R pressed on a menu must not turn this start into a restart that skips the loading card.
            game.reload = false;
            game.loadLevel(D::valueOf("LEVEL" + std::to_string(n)), false);
        });
        btns.push_back(std::make_unique<LevelButton>(container, LevelButton::ticketNumber(n),
                                                     getImg(n, true, locked, zone), getImg(n, false, locked, zone), x,
                                                     y, locked, ticket));
    }
    // Comes last, so pending messages are checked only once the screen is built.
    Config::checkNewMessages(&container);
}

std::shared_ptr<tavix::Image> ZoneState::getImg(int level, bool over, bool locked, D) const {
    int column = 0;
    // Column 2 is for the last level of a zone (9, 19, ...) and column 1 for the fifth (4, 14,
    // ...) outside the puzzle mode; every other level uses column 0. Level 14, open and not under
    // the pointer, outside the puzzle mode: column 1, index 0, so cell 1 of the off sheet.
    if (level > 0 && (level + 1) % 10 == 0)
        column = 2;
    else if (Config::MODUS != D::PUZZLE && (level + 1) % 5 == 0)
        column = 1;
    const std::shared_ptr<tavix::Image>* pictures[3][3] = {{&r1, &r2, &r3}, {&y1, &y2, &y3}, {&b1, &b2, &b3}};
    // The second index is 2 when locked, 1 under the pointer, and 0 otherwise.
    return *pictures[column][locked ? 2 : over ? 1 : 0];
}

void ZoneState::update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) {
    context.effects().updateBack(delta);
    context.effects().updateFront(delta);
    if (auto box = Config::curMsg) box->update(container, game, delta);
}

// Drawn back to front: background effects, panel and spacers, buttons and labels, foreground
// effects, and the message box last so it covers the whole screen.
void ZoneState::render(tavix::GameContainer& container, tavix::StateBasedGame&, tavix::Graphics& g) {
    context.effects().renderBack(g);
    drawMessagesSprite("PANEL2", 265, 105);
    drawMessagesSprite("SPACER", 350, 314);
    drawMessagesSprite("SPACER", 350, 550);
    for (auto& ticket : btns) ticket->render(container, g);
    lTitle->render(g);
    lSub->render(g);
    bMap->render(container, g);
    context.effects().renderFront(g);
    if (auto box = Config::curMsg) box->render(container, g);
}

void ZoneState::exit(tavix::GameContainer&, tavix::StateBasedGame& game) { menus::fadeTo(game, D::MAP_STATE, true); }

void ZoneState::pause(D) { context.statistics().pauseWatch(); }

void ZoneState::resume(D) { context.statistics().resumeWatch(); }

}  // namespace kx
