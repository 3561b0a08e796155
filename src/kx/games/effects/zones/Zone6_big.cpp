/*
 * Zone 6's large background: "HUD2" with the System {"ZONE6", 700, 297}.
 */
#include "kx/games/effects/zones/Zone6_big.h"

namespace kx {

Zone6_big::Zone6_big(bool withHud, std::shared_ptr<ZoneArt> art)
    : BigBackground(6, withHud, "HUD2", System{"ZONE6", 700, 297}, *art) {}

}  // namespace kx
