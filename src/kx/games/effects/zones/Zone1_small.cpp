/*
 * Zone 1's world-map picture: system ZONE1_SMALL at (526, 596), unless locked.
 */
#include "kx/games/effects/zones/Zone1_small.h"

namespace kx {

Zone1_small::Zone1_small(bool locked, std::shared_ptr<ZoneArt> art)
    : ParticleSmall(locked, "ZONE1_SMALL", 526, 596, *art) {}

}  // namespace kx
