/*
 * Zone 5's world-map picture with six stair layers. render and update share the order 2, 3, 5, 6,
 * 1, 4. Later entries in that list are drawn over earlier ones.
 */
#include "kx/games/effects/zones/Zone5_small.h"

namespace kx {

Zone5_small::Zone5_small(bool locked, std::shared_ptr<ZoneArt> art)
    : LayeredSmall(locked),
      stairs1(layer(*art, "STAIRS1", 332, 278, 0.17f, 5, true)),
      stairs2(layer(*art, "STAIRS2", 349, 309, 0.07f, 5, false)),
      stairs3(layer(*art, "STAIRS3", 393, 306, 0.15f, 5, true)),
      stairs4(layer(*art, "STAIRS4", 405, 269, 0.15f, 5, true)),
      stairs5(layer(*art, "STAIRS5", 435, 295, 0.13f, 5, false)),
      stairs6(layer(*art, "STAIRS6", 437, 234, 0.1f, 5, false)) {}

void Zone5_small::render(tavix::Graphics&) { draw({&stairs2, &stairs3, &stairs5, &stairs6, &stairs1, &stairs4}); }

void Zone5_small::update(int) { bob({&stairs2, &stairs3, &stairs5, &stairs6, &stairs1, &stairs4}); }

}  // namespace kx
