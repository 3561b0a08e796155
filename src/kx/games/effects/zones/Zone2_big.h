#pragma once
// The woods: eyes that blink in the dark between the trees, and drifting lights.
#include <array>
#include <memory>
#include <set>

#include "kx/games/effects/zones/BlinkingBig.h"

namespace kx {

class Zone2_big : public BlinkingBig {
public:
    /// An eye: its sprite in "OTHER" is "EYE" + number.
    struct Eye {
        int number;
        float x, y;
    };
    /// EYE1 to EYE32, by number - 1.
    static const std::array<Eye, 32> EYES;

    explicit Zone2_big(bool withHud, std::shared_ptr<Random> random = Random::fromClock(),
                       std::shared_ptr<ZoneArt> art = ZoneArt::registered());

    /// The next blink: a delay of 10 to 20 s, 50 frames, 5 of the large eyes and 15 of the small ones.
    void setEyes();

    /// The numbers of the eyes shown: 5 of EYE1 to EYE7 and 15 of EYE8 to EYE31 (EYE32 is never shown).
    std::set<int> map1;
    std::set<int> map2;

protected:
    void pick() override { setEyes(); }
    void drawParts(tavix::Graphics& g) override;

private:
    std::array<std::shared_ptr<tavix::Image>, 32> sprites;
};

}  // namespace kx
