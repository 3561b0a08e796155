/*
 * Zone 6's world-map picture: a ParticleSmall built from "ZONE6_SMALL", 750 and 267.
 */
#include "kx/games/effects/zones/Zone6_small.h"

namespace kx {

Zone6_small::Zone6_small(bool locked, std::shared_ptr<ZoneArt> art)
    : ParticleSmall(locked, "ZONE6_SMALL", 750, 267, *art) {}

}  // namespace kx
