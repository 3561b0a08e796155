#pragma once
// The coast zone's picture on the world map: an endless particle effect while the zone is open.
#include <memory>

#include "kx/games/effects/zones/ParticleSmall.h"

namespace kx {

class Zone1_small : public ParticleSmall {
public:
    explicit Zone1_small(bool locked, std::shared_ptr<ZoneArt> art = ZoneArt::registered());
};

}  // namespace kx
