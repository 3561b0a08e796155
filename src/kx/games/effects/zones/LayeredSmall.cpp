/*
 * Builds bobbing layers from the "ADVALVAS" sprites, tinted when the zone is locked, and draws or
 * steps the lists of them it is given.
 */
#include "kx/games/effects/zones/LayeredSmall.h"

namespace kx {

BobLayer LayeredSmall::layer(ZoneArt& art, const char* sprite, float x, float y, float step, float range,
                             bool up) const {
    // The tint is passed only when locked; otherwise the layer draws untinted.
    return BobLayer(art.sprite("ADVALVAS", sprite), x, y, step, range, up,
                    locked ? std::optional<tavix::Color>(filter) : std::nullopt);
}

void LayeredSmall::draw(std::initializer_list<BobLayer*> layers) {
    for (BobLayer* l : layers) l->render();
}

void LayeredSmall::bob(std::initializer_list<BobLayer*> layers) const {
    // Locked layers never move.
    if (locked) return;
    for (BobLayer* l : layers) l->bob();
}

}  // namespace kx
