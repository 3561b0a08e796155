#include "kx/states/menus/MapEffects.h"

#include "kx/games/effects/zones/ZoneBackgrounds.h"

namespace kx {

MapEffects& MapEffects::getInstance() {
    static MapEffects instance;
    return instance;
}

void MapEffects::addZoneEffect(D zone, bool locked) {
    if (auto effect = makeSmallBackground(zone, locked)) effects.push_back(std::move(effect));
}

void MapEffects::update(int delta) {
    for (auto& effect : effects) effect->update(delta);
}

void MapEffects::render(tavix::Graphics& g) {
    for (auto& effect : effects) effect->render(g);
}

}  // namespace kx
