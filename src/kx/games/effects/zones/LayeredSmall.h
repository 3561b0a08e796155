#pragma once
// A zone's picture on the world map animated by bobbing layers. A locked zone's layers are drawn at 30 %
// opacity and stay where they are.
#include <initializer_list>
#include <optional>

#include "kx/games/effects/BgEffect.h"
#include "kx/games/effects/zones/BobLayer.h"
#include "kx/games/effects/zones/ZoneArt.h"
#include "org/brenlo/tavix/Color.h"

namespace kx {

class LayeredSmall : public BgEffect {
public:
    /// The tint of a locked zone's layers.
    const tavix::Color filter{1.0f, 1.0f, 1.0f, 0.3f};
    bool locked;

protected:
    explicit LayeredSmall(bool locked) : locked(locked) {}

    /// A layer of "ADVALVAS", tinted when locked.
    BobLayer layer(ZoneArt& art, const char* sprite, float x, float y, float step, float range, bool up) const;
    static void draw(std::initializer_list<BobLayer*> layers);
    /// One bob step of each, unless locked.
    void bob(std::initializer_list<BobLayer*> layers) const;
};

}  // namespace kx
