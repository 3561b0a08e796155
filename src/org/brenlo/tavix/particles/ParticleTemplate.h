#pragma once
// A particle document read once: the emitters as it sets them up. Systems are built from it as often as
// needed without reading the document again, so no frame of play reads one.
#include <libxml/tree.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "org/brenlo/tavix/particles/ParticleEmitter.h"
#include "org/brenlo/tavix/particles/ParticleSystem.h"

namespace tavix {

class ParticleTemplate {
public:
    /// Reads the document as ParticleIO::loadConfiguredSystem does, failing as it fails, without drawing from
    /// the particles' random generator.
    static std::shared_ptr<const ParticleTemplate> read(const xmlDoc& document);

    /// The system ParticleIO::loadConfiguredSystem builds from the document, drawing the same random numbers in
    /// the same order; the override, when given, replaces every emitter's image.
    std::unique_ptr<ParticleSystem> build(const std::string& id, const std::optional<std::string>& imageOverride) const;

private:
    bool additive = false;
    bool points = false;
    std::vector<std::unique_ptr<ParticleEmitter>> emitters;
};

}  // namespace tavix
