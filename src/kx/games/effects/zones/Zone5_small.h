#pragma once
// The keep's picture on the world map: six small stair blocks bob over it.
#include <memory>

#include "kx/games/effects/zones/LayeredSmall.h"

namespace kx {

class Zone5_small : public LayeredSmall {
public:
    explicit Zone5_small(bool locked, std::shared_ptr<ZoneArt> art = ZoneArt::registered());

    void render(tavix::Graphics& g) override;
    void update(int delta) override;

    BobLayer stairs1, stairs2, stairs3, stairs4, stairs5, stairs6;
};

}  // namespace kx
