/*
 * Zone 4's world-map picture. LayeredSmall's layer() builds each BobLayer from a sprite name.
 * render and update share the order clouds2, clouds3, clouds1, clouds4, and the last one is drawn
 * on top.
 */
#include "kx/games/effects/zones/Zone4_small.h"

namespace kx {

Zone4_small::Zone4_small(bool locked, std::shared_ptr<ZoneArt> art)
    : LayeredSmall(locked),
      clouds1(layer(*art, "CLOUDS1", 134, 110, 0.17f, 5, true)),
      clouds2(layer(*art, "CLOUDS2", 211, 90, 0.07f, 5, false)),
      clouds3(layer(*art, "CLOUDS3", 255, 115, 0.15f, 5, true)),
      clouds4(layer(*art, "CLOUDS4", 304, 150, 0.15f, 5, true)) {}

void Zone4_small::render(tavix::Graphics&) { draw({&clouds2, &clouds3, &clouds1, &clouds4}); }

void Zone4_small::update(int) { bob({&clouds2, &clouds3, &clouds1, &clouds4}); }

}  // namespace kx
