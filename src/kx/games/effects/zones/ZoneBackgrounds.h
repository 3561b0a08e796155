#pragma once
// The zone backgrounds by zone: the large one behind a level (Zone0_big to Zone6_big) and the small one that
// animates the zone's picture on the world map (Zone0_small to Zone6_small).
#include <memory>

#include "kx/data/enums/D.h"
#include "kx/games/effects/BgEffect.h"

namespace kx {

/// The large background of ZONE0 to ZONE6, with or without the heads-up frame; null for any other value.
std::unique_ptr<BgEffect> makeBigBackground(D zone, bool withHud);
/// The small background of ZONE0 to ZONE6, locked or open; null for any other value.
std::unique_ptr<BgEffect> makeSmallBackground(D zone, bool locked);

}  // namespace kx
