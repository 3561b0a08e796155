#pragma once
// Particle documents to particle systems and emitters. Stateless; every operation is type-wide.
#include <libxml/tree.h>

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "org/brenlo/tavix/particles/ParticleEmitter.h"
#include "org/brenlo/tavix/particles/ParticleSystem.h"

namespace tavix {

class ParticleIO {
public:
    /// Particles per emitter of the systems built from documents.
    static constexpr int MAX_PARTICLES = 2000;

    /// A parsed particle document, kept by its owner and built from as often as needed.
    using Document = std::shared_ptr<xmlDoc>;

    /// Parses the bytes of a document (no network, no entities); fails with "Failed to parse particle document: "
    /// + name, libxml2's reason as the cause, when they are not XML.
    static Document parseDocument(std::span<const unsigned char> bytes, const std::string& name = "particles.xml");

    /// A new system named id, one emitter per "emitter" element in document order; the override, when given,
    /// replaces every emitter's image. Fails with a TavixException on a missing or malformed number, a missing
    /// "color", a value type that does not fit its setting or an absurd particle count.
    static std::unique_ptr<ParticleSystem> loadConfiguredSystem(const std::string& id, const xmlDoc& document,
                                                                const std::optional<std::string>& imageOverride);
    /// Fills a constructed emitter from one emitter element and replays it.
    static void elementToEmitter(const xmlNode* element, ParticleEmitter& emitter,
                                 const std::optional<std::string>& imageOverride);
    /// The first descendant element of that name in document order, or null.
    static const xmlNode* getFirstNamedElement(const xmlNode* element, const std::string& name);
    static void parseRangeElement(const xmlNode* element, ParticleEmitter::Range& range);
    static void parseValueElement(const xmlNode* element, ParticleEmitter::Value& value);
};

}  // namespace tavix
