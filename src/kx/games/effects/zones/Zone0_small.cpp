/*
 * Zone 0's world-map picture: system ZONE0_SMALL at (319, 710), unless locked.
 */
#include "kx/games/effects/zones/Zone0_small.h"

namespace kx {

Zone0_small::Zone0_small(bool locked, std::shared_ptr<ZoneArt> art)
    : ParticleSmall(locked, "ZONE0_SMALL", 319, 710, *art) {}

}  // namespace kx
