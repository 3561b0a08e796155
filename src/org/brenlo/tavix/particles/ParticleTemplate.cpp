/*
 * Reads a document once into model emitters while a Hold keeps the random generator untouched.
 * build copies each model's settings into a new emitter and replays it, so the random draws happen
 * then. It then adds the emitter to a new system, and resets the system last so every pool and
 * emitter starts afresh.
 */
#include "org/brenlo/tavix/particles/ParticleTemplate.h"

#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/particles/ParticleIO.h"
#include "org/brenlo/tavix/particles/ParticleRandom.h"

namespace tavix {

namespace {

// Every emitter costs a full pool; the shipped documents have at most five.
constexpr std::size_t MAX_EMITTERS = 64;

// Only element nodes qualify, compared by exact name.
bool isEmitter(const xmlNode* node) {
    return node->type == XML_ELEMENT_NODE && std::string("emitter") == reinterpret_cast<const char*>(node->name);
}

// Only the exact value "true" turns a flag on; a missing attribute is off.
bool flag(const xmlNode* node, const char* key) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(key));
    bool on = value && std::string(reinterpret_cast<const char*>(value)) == "true";
    xmlFree(value);
    return on;
}

// Every setting a document gives; the image name and the emitter's state are left as they are.
void copySettings(const ParticleEmitter& from, ParticleEmitter& to) {
    to.spawnInterval = from.spawnInterval;
    to.spawnCount = from.spawnCount;
    to.initialLife = from.initialLife;
    to.initialSize = from.initialSize;
    to.xOffset = from.xOffset;
    to.yOffset = from.yOffset;
    to.spread = from.spread;
    to.angularOffset = from.angularOffset;
    to.initialDistance = from.initialDistance;
    to.speed = from.speed;
    to.growthFactor = from.growthFactor;
    to.gravityFactor = from.gravityFactor;
    to.windFactor = from.windFactor;
    to.length = from.length;
    to.colors = from.colors;
    to.startAlpha = from.startAlpha;
    to.endAlpha = from.endAlpha;
    to.alpha = from.alpha;
    to.size = from.size;
    to.velocity = from.velocity;
    to.scaleY = from.scaleY;
    to.emitCount = from.emitCount;
    to.usePoints_ = from.usePoints_;
    to.useOriented = from.useOriented;
    to.useAdditive_ = from.useAdditive_;
    to.name = from.name;
}

}  // namespace

std::shared_ptr<const ParticleTemplate> ParticleTemplate::read(const xmlDoc& document) {
    const xmlNode* root = xmlDocGetRootElement(&document);
    if (!root) throw TavixException("A particle document has no root element");
    // With next() answering 0, setting up the models draws nothing; build draws those numbers
    // later instead.
    ParticleRandom::Hold quiet;
    auto read = std::make_shared<ParticleTemplate>();
    read->additive = flag(root, "additive");
    read->points = flag(root, "points");
    // Every "emitter" element at any depth, in document order, without recursion.
    std::vector<const xmlNode*> pending;
    if (root->children) pending.push_back(root->children);
    while (!pending.empty()) {
        const xmlNode* node = pending.back();
        pending.pop_back();
        // The sibling is pushed before the children, so children pop first: depth-first in
        // document order, with emitters nested in emitters counted too.
        if (node->next) pending.push_back(node->next);
        if (node->type != XML_ELEMENT_NODE) continue;
        if (isEmitter(node)) {
            // The 65th emitter fails the whole read.
            if (read->emitters.size() >= MAX_EMITTERS) throw TavixException("Too many emitters in a particle document");
            auto emitter = std::make_unique<ParticleEmitter>("new");
            ParticleIO::elementToEmitter(node, *emitter, std::nullopt);
            read->emitters.push_back(std::move(emitter));
        }
        if (node->children) pending.push_back(node->children);
    }
    return read;
}

std::unique_ptr<ParticleSystem> ParticleTemplate::build(const std::string& id,
                                                        const std::optional<std::string>& imageOverride) const {
    // Every built system uses "particle.png" as its default sprite and a pool of MAX_PARTICLES per
    // emitter.
    auto system = std::make_unique<ParticleSystem>(id, "particle.png", ParticleIO::MAX_PARTICLES);
    system->setBlendingMode(additive ? ParticleSystem::BLEND_ADDITIVE : ParticleSystem::BLEND_COMBINE);
    system->setUsePoints(points);
    for (const auto& model : emitters) {
        // A new emitter draws its length and count, and draws them again once set up, as one read from the
        // document does.
        auto emitter = std::make_shared<ParticleEmitter>("new");
        copySettings(*model, *emitter);
        // The override, when given, wins over each model's own image name.
        emitter->setImageName(imageOverride ? imageOverride : model->getImageName());
        emitter->replay();
        system->addEmitter(std::move(emitter));
    }
    system->setRemoveCompletedEmitters(true);
    // Run after every emitter is added, so every pool gets its full free stack.
    system->reset();
    return system;
}

}  // namespace tavix
