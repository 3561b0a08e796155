#pragma once
// The cloud zone's picture on the world map: four small clouds bob over it.
#include <memory>

#include "kx/games/effects/zones/LayeredSmall.h"

namespace kx {

class Zone4_small : public LayeredSmall {
public:
    explicit Zone4_small(bool locked, std::shared_ptr<ZoneArt> art = ZoneArt::registered());

    void render(tavix::Graphics& g) override;
    void update(int delta) override;

    BobLayer clouds1, clouds2, clouds3, clouds4;
};

}  // namespace kx
