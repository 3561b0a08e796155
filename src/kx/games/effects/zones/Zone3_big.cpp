/*
 * Flickers six lamps over zone 3's background. The constructor loads each LAMPn sprite from
 * "OTHER" and arms the first blink through setLamps. pick() re-arms the blink through setLamps.
 * drawParts draws every lamp with a sprite, only while show is set.
 */
#include "kx/games/effects/zones/Zone3_big.h"

#include <string>

namespace kx {

const std::array<Zone3_big::Lamp, 6> Zone3_big::LAMPS{{
    {1, 106, 292}, {2, 907, 186}, {3, 243, 205}, {4, 394, 243}, {5, 626, 244}, {6, 652, 258},
}};

namespace {
constexpr int BLINK_FRAMES = 45;
constexpr int BLINK_PERIOD = 15;
}  // namespace

Zone3_big::Zone3_big(bool withHud, std::shared_ptr<Random> random, std::shared_ptr<ZoneArt> art)
    : BlinkingBig(3, withHud, {"ZONE3", 240, 760}, *art, std::move(random), BLINK_PERIOD) {
    for (std::size_t i = 0; i < LAMPS.size(); ++i)
        sprites[i] = art->sprite("OTHER", "LAMP" + std::to_string(LAMPS[i].number));
    // Arms the first blink here, so blinkdelay and blinkcount hold values before the first update.
    setLamps();
}

void Zone3_big::setLamps() {
    blinkdelay = 4000 + random->nextInt(10000);
    blinkcount = BLINK_FRAMES;
}

void Zone3_big::drawParts(tavix::Graphics&) {
    if (!show) return;
    for (std::size_t i = 0; i < LAMPS.size(); ++i)
        if (sprites[i]) sprites[i]->draw(LAMPS[i].x, LAMPS[i].y);
}

}  // namespace kx
