#include "kx/KXFactory.h"

#include "kx/states/PlaceholderState.h"
#include "kx/states/layout/Achievement.h"
#include "kx/states/menus/GMenuContext.h"
#include "kx/states/menus/MenuState.h"

namespace kx {

std::shared_ptr<Achievement> KXFactory::makeAchievement(std::shared_ptr<tavix::Image> image, const std::string& textId,
                                                        int x, int y) {
    return std::make_shared<Achievement>(std::move(image), textId, x, y);
}

std::shared_ptr<Effects> KXFactory::makeEffects() { return nullptr; }

void KXFactory::initMenuBackdrop() { GMenuContext::getInstance().init(); }

std::shared_ptr<tavix::GameState> KXFactory::makeState(D id) {
    if (id == D::MENU) return std::make_shared<MenuState>();
    return std::make_shared<PlaceholderState>(id);
}

}  // namespace kx
