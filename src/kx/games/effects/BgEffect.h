#pragma once
// An animated zone background.
#include "org/brenlo/tavix/Graphics.h"

namespace kx {

class BgEffect {
public:
    virtual ~BgEffect() = default;
    virtual void render(tavix::Graphics& g) = 0;
    virtual void update(int delta) = 0;
};

}  // namespace kx
