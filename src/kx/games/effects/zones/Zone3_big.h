#pragma once
// The mines: six lamps that flicker now and then, and a glow over the floor.
#include <array>
#include <memory>

#include "kx/games/effects/zones/BlinkingBig.h"

namespace kx {

class Zone3_big : public BlinkingBig {
public:
    /// A lamp: its sprite in "OTHER" is "LAMP" + number.
    struct Lamp {
        int number;
        float x, y;
    };
    /// LAMP1 to LAMP6, in drawing order.
    static const std::array<Lamp, 6> LAMPS;

    explicit Zone3_big(bool withHud, std::shared_ptr<Random> random = Random::fromClock(),
                       std::shared_ptr<ZoneArt> art = ZoneArt::registered());

    /// The next blink: a delay of 4 to 14 s and 45 frames.
    void setLamps();

protected:
    void pick() override { setLamps(); }
    void drawParts(tavix::Graphics& g) override;

private:
    std::array<std::shared_ptr<tavix::Image>, 6> sprites;
};

}  // namespace kx
