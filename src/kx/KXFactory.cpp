#include "kx/KXFactory.h"

#include "kx/states/PlaceholderState.h"

namespace kx {

// No badge type exists yet: loading reports each badge item as not made.
std::shared_ptr<Achievement> KXFactory::makeAchievement(std::shared_ptr<tavix::Image> image, const std::string& textId,
                                                        int x, int y) {
    return nullptr;
}

std::shared_ptr<Effects> KXFactory::makeEffects() { return nullptr; }

void KXFactory::initMenuBackdrop() {}

std::shared_ptr<tavix::GameState> KXFactory::makeState(D id) { return std::make_shared<PlaceholderState>(id); }

}  // namespace kx
