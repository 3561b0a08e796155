#pragma once
// The meadow zone behind the board: its picture and an endless particle effect.
#include <memory>

#include "kx/games/effects/zones/BigBackground.h"

namespace kx {

class Zone0_big : public BigBackground {
public:
    explicit Zone0_big(bool withHud, std::shared_ptr<ZoneArt> art = ZoneArt::registered());
};

}  // namespace kx
