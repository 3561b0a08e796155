/*
 * Zone 0's large background: picture 0, frame HUD1, and system ZONE0 placed at (600, 620).
 */
#include "kx/games/effects/zones/Zone0_big.h"

namespace kx {

Zone0_big::Zone0_big(bool withHud, std::shared_ptr<ZoneArt> art)
    : BigBackground(0, withHud, "HUD1", System{"ZONE0", 600, 620}, *art) {}

}  // namespace kx
