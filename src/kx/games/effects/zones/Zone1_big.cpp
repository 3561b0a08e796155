/*
 * Zone 1's large background: picture 1, frame HUD1, and system ZONE1 placed at (370, 360).
 */
#include "kx/games/effects/zones/Zone1_big.h"

namespace kx {

Zone1_big::Zone1_big(bool withHud, std::shared_ptr<ZoneArt> art)
    : BigBackground(1, withHud, "HUD1", System{"ZONE1", 370, 360}, *art) {}

}  // namespace kx
