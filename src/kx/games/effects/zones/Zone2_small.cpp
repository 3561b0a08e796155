/*
 * Zone 2's world-map picture: a ParticleSmall built from "ZONE2_SMALL", 726 and 630.
 */
#include "kx/games/effects/zones/Zone2_small.h"

namespace kx {

Zone2_small::Zone2_small(bool locked, std::shared_ptr<ZoneArt> art)
    : ParticleSmall(locked, "ZONE2_SMALL", 726, 630, *art) {}

}  // namespace kx
