#pragma once
// What the large zone backgrounds share: the zone's full-screen picture, the heads-up frame over it when
// asked for, and an endless particle system drawn over everything else.
#include <memory>
#include <optional>
#include <string>

#include "kx/games/effects/BgEffect.h"
#include "kx/games/effects/zones/ZoneArt.h"

namespace kx {

class BigBackground : public BgEffect {
public:
    /// Picture, frame and system; their parts go between the frame and the system.
    void render(tavix::Graphics& g) override;
    /// Advances the system.
    void update(int delta) override;

    /// The particle system, or none.
    std::shared_ptr<tavix::ParticleSystem> eff;
    /// The heads-up frame, absent without it.
    std::shared_ptr<tavix::Image> hud;
    /// The full-screen picture; absent when it could not be loaded (nothing is drawn in its place).
    std::shared_ptr<tavix::Image> bg;

protected:
    /// A system is placed at (x, y) when key is given.
    struct System {
        std::string key;
        float x, y;
    };
    BigBackground(int zone, bool withHud, const char* hudSprite, std::optional<System> system, ZoneArt& art);

    /// The picture and then the frame, moved by (dx, dy).
    void drawBack(float dx = 0, float dy = 0);
    void drawSystem();
    /// What lies between the frame and the system.
    virtual void drawParts(tavix::Graphics&) {}
};

}  // namespace kx
