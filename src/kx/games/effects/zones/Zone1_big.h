#pragma once
// The coast zone behind the board: its picture and an endless particle effect.
#include <memory>

#include "kx/games/effects/zones/BigBackground.h"

namespace kx {

class Zone1_big : public BigBackground {
public:
    explicit Zone1_big(bool withHud, std::shared_ptr<ZoneArt> art = ZoneArt::registered());
};

}  // namespace kx
