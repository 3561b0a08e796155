#pragma once
// A large background whose lights blink now and then: after a random delay a new pick is made and shown at
// once, then the lights flash on one frame in every period until the blink's frames run out.
#include <memory>

#include "kx/games/effects/zones/BigBackground.h"
#include "kx/utils/Random.h"

namespace kx {

class BlinkingBig : public BigBackground {
public:
    enum class State { NULL_, BLINK };

    void update(int delta) override;

    /// Milliseconds until the next blink.
    int blinkdelay = 0;
    /// Frames left in the blink.
    int blinkcount = 0;
    State STATE = State::NULL_;
    /// Whether the lights are drawn.
    bool show = true;

protected:
    /// period: the blink shows the lights on frames whose count it divides.
    BlinkingBig(int zone, bool withHud, System system, ZoneArt& art, std::shared_ptr<Random> random, int period);

    /// Sets the next delay and the blink's length, and makes a new pick of lights.
    virtual void pick() = 0;

    std::shared_ptr<Random> random;

private:
    int period;
};

}  // namespace kx
