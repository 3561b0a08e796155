/*
 * A large background for zone 2 with 32 eye sprites at fixed places, of which setEyes picks a set
 * to show at each blink. The constructor loads each eye's sprite and makes the first pick;
 * drawParts draws the picked eyes while BlinkingBig's show flag is set, the large set first.
 */
#include "kx/games/effects/zones/Zone2_big.h"

#include <string>

namespace kx {

// Listed in order of number, so eye n sits at index n - 1.
const std::array<Zone2_big::Eye, 32> Zone2_big::EYES{{
    {1, 96, 155},   {2, 155, 109},  {3, 144, 227},  {4, 113, 463},  {5, 189, 458},  {6, 123, 567},
    {7, 192, 539},  {8, 354, 76},   {9, 366, 96},   {10, 357, 113}, {11, 378, 104}, {12, 451, 154},
    {13, 443, 182}, {14, 469, 185}, {15, 462, 211}, {16, 551, 264}, {17, 541, 293}, {18, 560, 300},
    {19, 665, 183}, {20, 678, 164}, {21, 679, 202}, {22, 691, 201}, {23, 787, 84},  {24, 798, 113},
    {25, 807, 104}, {26, 858, 141}, {27, 851, 169}, {28, 861, 173}, {29, 796, 277}, {30, 787, 312},
    {31, 812, 314}, {32, 800, 330},
}};

namespace {
constexpr int BLINK_FRAMES = 50;
constexpr int BLINK_PERIOD = 25;
constexpr int LARGE_EYES = 5;
constexpr int SMALL_EYES = 15;
}  // namespace

Zone2_big::Zone2_big(bool withHud, std::shared_ptr<Random> random, std::shared_ptr<ZoneArt> art)
    : BlinkingBig(2, withHud, {"ZONE2", 240, 760}, *art, std::move(random), BLINK_PERIOD) {
    for (const Eye& eye : EYES)
        sprites[std::size_t(eye.number - 1)] = art->sprite("OTHER", "EYE" + std::to_string(eye.number));
    setEyes();
}

void Zone2_big::setEyes() {
    // The delay is between 10000 and 19999 ms, with nextInt's bound exclusive as in the shuffle.
    blinkdelay = 10000 + random->nextInt(10000);
    blinkcount = BLINK_FRAMES;
    // The background's one generator: a freshly seeded one per draw would repeat itself within a millisecond.
    map1.clear();
    while (map1.size() < LARGE_EYES) map1.insert(random->nextInt(7) + 1);
    map2.clear();
    while (map2.size() < SMALL_EYES) map2.insert(random->nextInt(24) + 8);
}

void Zone2_big::drawParts(tavix::Graphics&) {
    // With show off, no eye is drawn at all.
    if (!show) return;
    // The large set comes first, then the small one, each in ascending order.
    for (const std::set<int>* shown : {&map1, &map2})
        for (int number : *shown) {
            const Eye& eye = EYES[std::size_t(number - 1)];
            if (auto& sprite = sprites[std::size_t(number - 1)]) sprite->draw(eye.x, eye.y);
        }
}

}  // namespace kx
