#pragma once
// The mines' picture on the world map: it stays still, open or locked.
#include "kx/games/effects/BgEffect.h"

namespace kx {

class Zone3_small : public BgEffect {
public:
    explicit Zone3_small(bool locked) : locked(locked) {}

    void render(tavix::Graphics&) override {}
    void update(int) override {}

    bool locked;
};

}  // namespace kx
