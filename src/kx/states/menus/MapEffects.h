#pragma once
// The small animated zone pictures of the world map: one effect per zone button built, drawn above both
// map layers. Every zone button made adds its zone's effect; the map empties the list on each entry.
#include <memory>
#include <vector>

#include "kx/data/enums/D.h"
#include "kx/games/effects/BgEffect.h"

namespace tavix {
class Graphics;
}

namespace kx {

class MapEffects {
public:
    static MapEffects& getInstance();

    /// The small effect of ZONE0 to ZONE6 with the lock flag, appended; any other value adds nothing.
    void addZoneEffect(D zone, bool locked);
    /// An empty list.
    void reset() { effects.clear(); }
    void update(int delta);
    void render(tavix::Graphics& g);

    std::vector<std::unique_ptr<BgEffect>> effects;

private:
    MapEffects() = default;
};

}  // namespace kx
