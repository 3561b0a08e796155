/*
 * Performs the menu screen moves: each call works out the panel height, then gives the game a new
 * swap transition for leaving and one for entering, both built from Config's swap_top and
 * swap_bottom pictures; pause differs only in asking the game to pause rather than enter.
 */
#include "kx/states/menus/MenuMove.h"

#include "kx/data/Config.h"
#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/state/StateBasedGame.h"
#include "org/brenlo/tavix/state/transition/Swap0utTransition.h"
#include "org/brenlo/tavix/state/transition/SwapInTransition.h"

namespace kx {

namespace {

float panelHeight(tavix::StateBasedGame& game) {
    tavix::GameContainer* container = game.getContainer();
    // A game without a container gets the window's 768 as well.
    return container && container->isFullscreen() ? float(container->getScreenHeight()) : 768.0f;
}

}  // namespace

void MenuMove::to(tavix::StateBasedGame& game, D target) {
    float h = panelHeight(game);
    game.enterState(target, std::make_unique<tavix::SwapInTransition>(Config::swap_top, Config::swap_bottom, h),
                    std::make_unique<tavix::Swap0utTransition>(Config::swap_top, Config::swap_bottom, h, false));
}

void MenuMove::pause(tavix::StateBasedGame& game, D returnId, D target) {
    float h = panelHeight(game);
    game.pauseState(returnId, target,
                    std::make_unique<tavix::SwapInTransition>(Config::swap_top, Config::swap_bottom, h),
                    std::make_unique<tavix::Swap0utTransition>(Config::swap_top, Config::swap_bottom, h, false));
}

}  // namespace kx
