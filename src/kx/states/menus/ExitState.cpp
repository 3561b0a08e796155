#include "kx/states/menus/ExitState.h"

#include "kx/data/Config.h"
#include "org/brenlo/tavix/AngelCodeFont.h"
#include "kx/states/menus/MenuScreen.h"
#include "org/brenlo/tavix/GameContainer.h"

namespace kx {

void ExitState::init(tavix::GameContainer& container, tavix::StateBasedGame& game) {
    Config& config = Config::getInstance();
    lTitle = std::make_unique<TextLabel>(menus::text("exit"), config.getFont("fMOff50"), 212, 180, 600, 50,
                                         D::CENTER_ALIGNMENT, D::CENTER_ALIGNMENT, false);
    lMessage = std::make_unique<TextLabel>(menus::text("sure_quit"), config.getFont("fM35"), 212, 286, 600, 50,
                                           D::CENTER_ALIGNMENT, D::CENTER_ALIGNMENT, false);
    bOk = std::make_unique<TextButton>(container, menus::text("ok"), "fMOn40", "fMOff40", 302, 380, 180, 50, "CLICK",
                                       menus::unlessMoving(game, [&game] { menus::fadeTo(game, D::QUIT, false); }));
    bCancel = std::make_unique<TextButton>(
        container, menus::text("cancel"), "fMOn40", "fMOff40", 522, 380, 180, 50, "CANCEL",
        menus::unlessMoving(game, [this, &container, &game] { exit(container, game); }));
}

void ExitState::enter(tavix::GameContainer& container, tavix::StateBasedGame&) {
    Config::getInstance().setCursor(container);
}

void ExitState::update(tavix::GameContainer&, tavix::StateBasedGame&, int delta) { menus::updateBackdrop(delta); }

void ExitState::render(tavix::GameContainer& container, tavix::StateBasedGame&, tavix::Graphics& g) {
    menus::drawBackdrop(g);
    menus::drawSprite("DIALOG1", 242, 206);
    lTitle->render(g);
    lMessage->render(g);
    bCancel->render(container, g);
    bOk->render(container, g);
}

void ExitState::exit(tavix::GameContainer&, tavix::StateBasedGame& game) { menus::fadeTo(game, D::MENU, true); }

void QuitState::enter(tavix::GameContainer& container, tavix::StateBasedGame&) { container.setDefaultMouseCursor(); }

void QuitState::render(tavix::GameContainer& container, tavix::StateBasedGame&, tavix::Graphics&) { container.exit(); }

}  // namespace kx
