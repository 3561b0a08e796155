/*
 * Builds a title, a top-aligned credits block and an ok button once in init. Each frame advances
 * and draws the shared menu backdrop and a dialog sprite, then the labels and the button. ok calls
 * exit through unlessMoving, and exit moves to the main menu with MenuMove.
 */
#include "kx/states/menus/CreditsState.h"

#include "kx/data/Config.h"
#include "org/brenlo/tavix/AngelCodeFont.h"
#include "kx/states/menus/MenuMove.h"
#include "kx/states/menus/MenuScreen.h"

namespace kx {

void CreditsState::init(tavix::GameContainer& container, tavix::StateBasedGame& game) {
    Config& config = Config::getInstance();
    lTitle = std::make_unique<TextLabel>(menus::text("credits"), config.getFont("fMOff50"), 212, 70, 600, 50,
                                         D::CENTER_ALIGNMENT, D::CENTER_ALIGNMENT, false);
    // Top alignment starts a shorter text at y 155 instead of centring it in the 400 high box.
    lCredits = std::make_unique<TextLabel>(menus::text("credits_txt"), config.getFont("fM22"), 212, 155, 600, 400,
                                           D::CENTER_ALIGNMENT, D::TOP_ALIGNMENT, false);
    // Guarded by unlessMoving, like the other menu buttons, and leads to the same exit as Escape.
    bOk = std::make_unique<TextButton>(container, menus::text("ok"), "fMOn40", "fMOff40", 422, 555, 180, 50, "CLICK",
                                       menus::unlessMoving(game, [this, &container, &game] { exit(container, game); }));
}

void CreditsState::update(tavix::GameContainer&, tavix::StateBasedGame&, int delta) { menus::updateBackdrop(delta); }

void CreditsState::render(tavix::GameContainer& container, tavix::StateBasedGame&, tavix::Graphics& g) {
    menus::drawBackdrop(g);
    menus::drawSprite("DIALOG3", 226, 104);
    lTitle->render(g);
    lCredits->render(g);
    bOk->render(container, g);
}

void CreditsState::exit(tavix::GameContainer&, tavix::StateBasedGame& game) { MenuMove::to(game, D::MENU); }

}  // namespace kx
