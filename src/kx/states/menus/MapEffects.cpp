#include "kx/states/menus/MapEffects.h"

#include "kx/games/effects/zones/ZoneBackgrounds.h"

namespace kx {

MapEffects& MapEffects::getInstance() {
    // Never destroyed: the world map empties it in its destructor, and the game object holding the map can
    // be torn down at exit after function-local statics are gone.
    static MapEffects* instance = new MapEffects();
    return *instance;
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
