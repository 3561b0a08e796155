/*
 * Zone 4's large background with five bobbing cloud layers. There is no particle System:
 * std::nullopt is passed where Zone6_big passes one. update and drawParts walk the same order.
 */
#include "kx/games/effects/zones/Zone4_big.h"

namespace kx {

Zone4_big::Zone4_big(bool withHud, std::shared_ptr<ZoneArt> art)
    : BigBackground(4, withHud, "HUD2", std::nullopt, *art),
      clouds1(art->sprite("OTHER", "CLOUDS1"), 380, 236, 0.13f, 15, false),
      clouds2(art->sprite("OTHER", "CLOUDS2"), 462, 142, 0.14f, 19, true),
      clouds3(art->sprite("OTHER", "CLOUDS3"), 274, 358, 0.17f, 17, true),
      clouds4(art->sprite("OTHER", "CLOUDS4"), 609, 77, 0.19f, 17, false),
      clouds5(art->sprite("OTHER", "CLOUDS5"), 651, 445, 0.18f, 19, false) {}

void Zone4_big::update(int) {
    // The list sets the stacking: each layer drawn later covers the ones before it.
    for (BobLayer* layer : {&clouds2, &clouds3, &clouds1, &clouds4, &clouds5}) layer->bob();
}

void Zone4_big::drawParts(tavix::Graphics&) {
    for (BobLayer* layer : {&clouds2, &clouds3, &clouds1, &clouds4, &clouds5}) layer->render();
}

}  // namespace kx
