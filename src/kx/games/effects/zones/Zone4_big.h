#pragma once
// The cloud zone behind the board: five cloud layers bob over the picture.
#include <memory>

#include "kx/games/effects/zones/BigBackground.h"
#include "kx/games/effects/zones/BobLayer.h"

namespace kx {

class Zone4_big : public BigBackground {
public:
    explicit Zone4_big(bool withHud, std::shared_ptr<ZoneArt> art = ZoneArt::registered());

    /// One bob step of each cloud; the steps are per frame, whatever the delta.
    void update(int delta) override;

    BobLayer clouds1, clouds2, clouds3, clouds4, clouds5;

protected:
    void drawParts(tavix::Graphics& g) override;
};

}  // namespace kx
