/*
 * The mode choice screen as a game state. init builds the fixed titles, descriptions and "menu"
 * button once. enter reads the current profile and rebuilds the three mode buttons with their
 * locks every time. choose records the mode in Config::MODUS before moving to the map. update and
 * render pass through to the box in Config::curMsg while one is up, and exit clears it.
 */
#include "kx/states/submenus/SubMenuState.h"

#include "kx/data/Config.h"
#include "kx/states/menus/MenuMove.h"
#include "kx/states/menus/MenuScreen.h"
#include "org/brenlo/tavix/AngelCodeFont.h"
#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/state/StateBasedGame.h"

namespace kx {

void SubMenuState::init(tavix::GameContainer& container, tavix::StateBasedGame& game) {
    Config& config = Config::getInstance();
    // Every label is 250 wide and centred both ways; titles are 50 tall at y 320, descriptions 120
    // tall at y 380. The columns start at x 91, 387 and 684, and the buttons sit 40 further right.
    auto label = [&](const char* id, const char* font, int x, int y, int h) {
        return std::make_unique<TextLabel>(menus::text(id), config.getFont(font), x, y, 250, h, D::CENTER_ALIGNMENT,
                                           D::CENTER_ALIGNMENT, false);
    };
    lPuzzle = label("puzzles", "fMOff50", 91, 320, 50);
    lPuzzleTxt = label("puzzle_txt", "fB18", 91, 380, 120);
    lMatch3 = label("story", "fMOff50", 387, 320, 50);
    lMatch3Txt = label("story_txt", "fB18", 387, 380, 120);
    lEndur = label("endur", "fMOff50", 684, 320, 50);
    lEndurTxt = label("endur_txt", "fB18", 684, 380, 120);
    bMenu = std::make_unique<TextButton>(container, menus::text("menu"), "fMOn50", "fMOff50", 387, 600, 250, 50, "CLICK",
                                         menus::unlessMoving(game, [&game] {
                                             // A click while a box is up does nothing.
                                             if (!Config::curMsg) MenuMove::to(game, D::MENU);
                                         }));
}

void SubMenuState::enter(tavix::GameContainer& container, tavix::StateBasedGame& game) {
    Config& config = Config::getInstance();
    config.setCursor(container);
    // Null when no profile store exists or it has no default, and then every mode is locked.
    prf = Config::profiles ? Config::profiles->getDefault() : nullptr;
    // Runs before the buttons read the profile's opened games.
    if (Config::profiles) Config::profiles->openGame(D::MATCH3);
    // Without a current profile nothing counts as opened.
    auto button = [&](int x, const char* off, const char* on, D mode) {
        bool locked = !prf || !prf->games.contains(mode.idx);
        return std::make_unique<GameButton>(container, x, 160, config.getImage("ADVALVAS", off),
                                            config.getImage("ADVALVAS", on), config.getImage("ADVALVAS", "GAME_LOCK"),
                                            locked, "CLICK",
                                            menus::unlessMoving(game, [this, &game, mode] { choose(game, mode); }));
    };
    bPuzzle = button(131, "PUZZLE_OFF", "PUZZLE_ON", D::PUZZLE);
    bMatch3 = button(427, "STORY_OFF", "STORY_ON", D::MATCH3);
    bEndur = button(724, "ENDUR_OFF", "ENDUR_ON", D::ENDUR);
    Config::checkNewMessages(&container);
}

void SubMenuState::choose(tavix::StateBasedGame& game, D mode) {
    // Clicks behind a box are ignored.
    if (Config::curMsg) return;
    Config::MODUS = mode;
    MenuMove::to(game, D::MAP_STATE);
}

void SubMenuState::update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) {
    menus::updateBackdrop(delta);
    // The box may remove itself while it updates.
    if (auto box = Config::curMsg) box->update(container, game, delta);
}

void SubMenuState::render(tavix::GameContainer& container, tavix::StateBasedGame&, tavix::Graphics& g) {
    menus::drawBackdrop(g);
    // Per column: button, description, then title over them; the box is drawn last, over
    // everything.
    bPuzzle->render(container, g);
    lPuzzleTxt->render(g);
    lPuzzle->render(g);
    bMatch3->render(container, g);
    lMatch3Txt->render(g);
    lMatch3->render(g);
    bEndur->render(container, g);
    lEndurTxt->render(g);
    lEndur->render(g);
    bMenu->render(container, g);
    if (auto box = Config::curMsg) box->render(container, g);
}

void SubMenuState::exit(tavix::GameContainer&, tavix::StateBasedGame& game) {
    // The menu screens show no box, and one left current would block their buttons; the queued message
    // raises it again on the next entry here.
    Config::curMsg = nullptr;
    MenuMove::to(game, D::MENU);
}

}  // namespace kx
