#include "kx/states/menus/MenuMove.h"

#include "kx/data/Config.h"
#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/state/StateBasedGame.h"
#include "org/brenlo/tavix/state/transition/Swap0utTransition.h"
#include "org/brenlo/tavix/state/transition/SwapInTransition.h"

namespace kx {

void MenuMove::to(tavix::StateBasedGame& game, D target) {
    tavix::GameContainer* container = game.getContainer();
    float h = container && container->isFullscreen() ? float(container->getScreenHeight()) : 768.0f;
    game.enterState(target, std::make_unique<tavix::SwapInTransition>(Config::swap_top, Config::swap_bottom, h),
                    std::make_unique<tavix::Swap0utTransition>(Config::swap_top, Config::swap_bottom, h, false));
}

}  // namespace kx
