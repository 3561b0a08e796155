#pragma once
// A zone's picture on the world map animated by an endless particle system; a locked zone has none.
#include <memory>
#include <string>

#include "kx/games/effects/BgEffect.h"
#include "kx/games/effects/zones/ZoneArt.h"

namespace kx {

class ParticleSmall : public BgEffect {
public:
    /// Draws the system unless locked.
    void render(tavix::Graphics& g) override;
    /// Advances the system unless locked.
    void update(int delta) override;

    /// Absent when locked.
    std::shared_ptr<tavix::ParticleSystem> eff;
    bool locked;

protected:
    ParticleSmall(bool locked, const std::string& key, float x, float y, ZoneArt& art);
};

}  // namespace kx
