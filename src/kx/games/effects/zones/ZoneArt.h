#pragma once
// Where the zone backgrounds get their pictures, sprites and particle systems: the registered resources, or
// a stand-in a test hands them.
#include <memory>
#include <string>

#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/particles/ParticleSystem.h"

namespace kx {

class ZoneArt {
public:
    virtual ~ZoneArt() = default;

    /// The named sprite of a registered atlas ("OTHER", "ADVALVAS"), or null.
    virtual std::shared_ptr<tavix::Image> sprite(const std::string& sheet, const std::string& name);
    /// A full-screen picture loaded by path; null, with the error logged, when it cannot be made.
    virtual std::shared_ptr<tavix::Image> picture(const std::string& path);
    /// A fresh system of the particle document registered under key.
    virtual std::shared_ptr<tavix::ParticleSystem> system(const std::string& key);

    /// The game's registered resources.
    static std::shared_ptr<ZoneArt> registered();
};

}  // namespace kx
