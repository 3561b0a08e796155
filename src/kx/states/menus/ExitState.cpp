/*
 * Wraps a Question box whose ok action fades to the quit state and whose cancel action is this
 * state's exit back to the menu. QuitState then restores the system cursor on entry and stops the
 * container from its render.
 */
#include "kx/states/menus/ExitState.h"

#include "kx/data/Config.h"
#include "kx/states/menus/MenuScreen.h"
#include "org/brenlo/tavix/GameContainer.h"

namespace kx {

void ExitState::init(tavix::GameContainer& container, tavix::StateBasedGame& game) {
    // The cancel callback is exit itself, so cancel and Escape share one path.
    box.init(container, game, "exit", menus::text("sure_quit"), 286,
             [&game] { menus::fadeTo(game, D::QUIT, false); },
             [this, &container, &game] { exit(container, game); });
}

void ExitState::enter(tavix::GameContainer& container, tavix::StateBasedGame&) {
    Config::getInstance().setCursor(container);
}

void ExitState::update(tavix::GameContainer&, tavix::StateBasedGame&, int delta) { menus::updateBackdrop(delta); }

void ExitState::render(tavix::GameContainer& container, tavix::StateBasedGame&, tavix::Graphics& g) {
    box.render(container, g);
}

void ExitState::exit(tavix::GameContainer&, tavix::StateBasedGame& game) { menus::fadeTo(game, D::MENU, true); }

void QuitState::enter(tavix::GameContainer& container, tavix::StateBasedGame&) { container.setDefaultMouseCursor(); }

// Render is called each frame, so container.exit is issued from the first frame this state draws.
void QuitState::render(tavix::GameContainer& container, tavix::StateBasedGame&, tavix::Graphics&) { container.exit(); }

}  // namespace kx
