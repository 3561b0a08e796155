#pragma once
// The meadow zone's picture on the world map: an endless particle effect while the zone is open.
#include <memory>

#include "kx/games/effects/zones/ParticleSmall.h"

namespace kx {

class Zone0_small : public ParticleSmall {
public:
    explicit Zone0_small(bool locked, std::shared_ptr<ZoneArt> art = ZoneArt::registered());
};

}  // namespace kx
