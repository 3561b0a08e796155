#pragma once
// Particle systems and sounds for the effects facade without a display: the systems are built from the
// shipped particle documents, and every system asked for and every sound played is noted in order as
// "system KEY", "system KEY image" or "sound ID".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kx/games/effects/Effects.h"

namespace kxtest {

class RecordingEffectServices : public kx::Effects::Services {
public:
    std::shared_ptr<tavix::ParticleSystem> getSystem(const std::string& key,
                                                     const std::optional<std::string>& image) override;
    void playSound(const std::string& id) override { events.push_back("sound " + id); }
    std::shared_ptr<tavix::ParticleSystem> getSystemAhead(const std::string& key) override;

    std::vector<std::string> events;
};

/// The same, but every banner is a system that never finishes (the bubbles' document), so that a level's
/// closing banner never ends.
class EndlessBanners : public RecordingEffectServices {
public:
    std::shared_ptr<tavix::ParticleSystem> getSystem(const std::string& key,
                                                     const std::optional<std::string>& image) override;
};

}  // namespace kxtest
