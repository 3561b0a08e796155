/*
 * Maps a zone value to a newly built background object. Each call builds a new object, so no state
 * is shared between calls. The zone constructors are called with their default Random and ZoneArt
 * arguments.
 */
#include "kx/games/effects/zones/ZoneBackgrounds.h"

#include "kx/games/effects/zones/Zone0_big.h"
#include "kx/games/effects/zones/Zone0_small.h"
#include "kx/games/effects/zones/Zone1_big.h"
#include "kx/games/effects/zones/Zone1_small.h"
#include "kx/games/effects/zones/Zone2_big.h"
#include "kx/games/effects/zones/Zone2_small.h"
#include "kx/games/effects/zones/Zone3_big.h"
#include "kx/games/effects/zones/Zone3_small.h"
#include "kx/games/effects/zones/Zone4_big.h"
#include "kx/games/effects/zones/Zone4_small.h"
#include "kx/games/effects/zones/Zone5_big.h"
#include "kx/games/effects/zones/Zone5_small.h"
#include "kx/games/effects/zones/Zone6_big.h"
#include "kx/games/effects/zones/Zone6_small.h"

namespace kx {

// Each large zone that takes a Random gets one from the clock. Every zone gets
// ZoneArt::registered(). A D value outside ZONE0 to ZONE6 falls through to the final nullptr.
std::unique_ptr<BgEffect> makeBigBackground(D zone, bool withHud) {
    if (zone == D::ZONE0) return std::make_unique<Zone0_big>(withHud);
    if (zone == D::ZONE1) return std::make_unique<Zone1_big>(withHud);
    if (zone == D::ZONE2) return std::make_unique<Zone2_big>(withHud);
    if (zone == D::ZONE3) return std::make_unique<Zone3_big>(withHud);
    if (zone == D::ZONE4) return std::make_unique<Zone4_big>(withHud);
    if (zone == D::ZONE5) return std::make_unique<Zone5_big>(withHud);
    if (zone == D::ZONE6) return std::make_unique<Zone6_big>(withHud);
    return nullptr;
}

// Only the locked flag is passed on. Zone3_small takes nothing else, and the other small zones use
// the registered art.
std::unique_ptr<BgEffect> makeSmallBackground(D zone, bool locked) {
    if (zone == D::ZONE0) return std::make_unique<Zone0_small>(locked);
    if (zone == D::ZONE1) return std::make_unique<Zone1_small>(locked);
    if (zone == D::ZONE2) return std::make_unique<Zone2_small>(locked);
    if (zone == D::ZONE3) return std::make_unique<Zone3_small>(locked);
    if (zone == D::ZONE4) return std::make_unique<Zone4_small>(locked);
    if (zone == D::ZONE5) return std::make_unique<Zone5_small>(locked);
    if (zone == D::ZONE6) return std::make_unique<Zone6_small>(locked);
    return nullptr;
}

}  // namespace kx
