/*
 * Reads particle documents with libxml2 and fills emitters from their elements, throwing
 * TavixException on malformed input. The attribute helpers turn missing or unparseable numbers
 * into errors that name the attribute and element; flags count as false unless they read "true".
 * elementToEmitter finds each setting as the first descendant element of that name, so absent
 * settings keep the emitter's current values. It then rebuilds the colour ramp and replays the
 * emitter, so that the fresh length and count come from the parsed ranges. Whole systems are built
 * through ParticleTemplate.
 */
#include "org/brenlo/tavix/particles/ParticleIO.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/particles/ParticleTemplate.h"
#include "org/brenlo/tavix/util/Decimal.h"
#include "org/brenlo/tavix/util/xml/XMLDocumentReader.h"

namespace tavix {

namespace {

// A burst beyond what a pool can ever hold only repeats the out-of-particles warning.
constexpr float MAX_COUNT = static_cast<float>(ParticleIO::MAX_PARTICLES);

// libxml2 takes its strings as unsigned xmlChar.
const xmlChar* xml(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

std::string attribute(const xmlNode* node, const char* key) {
    // xmlGetProp returns a copy that must be freed with xmlFree. A missing attribute reads as an
    // empty string, so callers that must tell the two apart check hasAttribute first.
    xmlChar* value = xmlGetProp(node, xml(key));
    if (!value) return {};
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

bool hasAttribute(const xmlNode* node, const char* key) { return xmlHasProp(node, xml(key)) != nullptr; }

std::string where(const xmlNode* node, const char* key) {
    // This gives, for example, attribute "min" of <spawnCount>.
    return std::string("attribute \"") + key + "\" of <" + reinterpret_cast<const char*>(node->name) + ">";
}

// A decimal number as the documents write it ("1000.0", "-2.0", "0.0862069"), read the same in every locale.
float number(const xmlNode* node, const char* key) {
    if (!hasAttribute(node, key)) throw TavixException("Missing " + where(node, key));
    std::string text = attribute(node, key);
    std::size_t from = 0;
    std::size_t to = text.size();
    while (from < to && static_cast<unsigned char>(text[from]) <= ' ') ++from;
    while (to > from && static_cast<unsigned char>(text[to - 1]) <= ' ') --to;
    if (from < to && text[from] == '+') ++from;
    float value = 0;
    auto [end, error] = std::from_chars(text.data() + from, text.data() + to, value, std::chars_format::general);
    // This rejects an empty text, trailing characters such as "1.0f" and overflow such as "1e40".
    // It also rejects "inf" and "nan", which from_chars accepts but isfinite refuses. " +1000.0 "
    // passes as 1000.
    if (from == to || error != std::errc() || end != text.data() + to || !std::isfinite(value)) {
        throw TavixException("Not a number in " + where(node, key) + ": \"" + text + "\"");
    }
    return value;
}

int integer(const xmlNode* node, const char* key) {
    if (!hasAttribute(node, key)) throw TavixException("Missing " + where(node, key));
    std::string text = attribute(node, key);
    // The bounds keep the value within int, so the cast cannot change it.
    std::optional<long long> value = Decimal::parse(text, INT_MIN, INT_MAX);
    if (!value) throw TavixException("Not an integer in " + where(node, key) + ": \"" + text + "\"");
    return static_cast<int>(*value);
}

// Only the exact text "true" counts: "True", "1" or a missing attribute all give false.
bool flag(const xmlNode* node, const char* key) { return attribute(node, key) == "true"; }

bool named(const xmlNode* node, const std::string& name) {
    return node->type == XML_ELEMENT_NODE && name == reinterpret_cast<const char*>(node->name);
}

void checkCount(const ParticleEmitter::Range& range, const char* what) {
    // Negative counts pass; once truncated, they spawn nothing.
    if (range.getMin() > MAX_COUNT || range.getMax() > MAX_COUNT) {
        throw TavixException(std::string("Particle count out of range in <") + what + ">");
    }
}

// Visits the descendant elements of element depth first in document order, without recursion so deep
// documents cannot exhaust the stack, until visit answers true; returns that element or null.
template <typename Visit>
const xmlNode* findDescendant(const xmlNode* element, Visit visit) {
    std::vector<const xmlNode*> pending;
    if (element->children) pending.push_back(element->children);
    while (!pending.empty()) {
        const xmlNode* node = pending.back();
        pending.pop_back();
        // The sibling is pushed before the children, so the children pop first and the walk stays
        // in document order: <a><b><c/></b><d/></a> visits b, c, d.
        if (node->next) pending.push_back(node->next);
        if (node->type != XML_ELEMENT_NODE) continue;
        // The search stops at the first match without descending into it.
        if (visit(node)) return node;
        if (node->children) pending.push_back(node->children);
    }
    return nullptr;
}

}  // namespace

ParticleIO::Document ParticleIO::parseDocument(std::span<const unsigned char> bytes, const std::string& name) {
    try {
        XMLDocumentReader::Document doc = XMLDocumentReader::read(bytes, name);
        // A document with no root element counts as a parse failure and is wrapped below.
        if (!xmlDocGetRootElement(doc.get())) throw std::runtime_error("no root element");
        return Document(std::move(doc));
    } catch (const std::runtime_error&) {
        // Only runtime_error is wrapped, with the original kept as the cause.
        throw TavixException("Failed to parse particle document: " + name, std::current_exception());
    }
}

const xmlNode* ParticleIO::getFirstNamedElement(const xmlNode* element, const std::string& name) {
    // A null element gives null, so lookups can chain on a missing parent.
    if (!element) return nullptr;
    return findDescendant(element, [&](const xmlNode* node) { return named(node, name); });
}

void ParticleIO::parseRangeElement(const xmlNode* element, ParticleEmitter::Range& range) {
    // An absent element leaves the range as it was; a present one must carry both min and max.
    if (!element) return;
    range.setMin(number(element, "min"));
    range.setMax(number(element, "max"));
    range.setEnabled(flag(element, "enabled"));
}

void ParticleIO::parseValueElement(const xmlNode* element, ParticleEmitter::Value& value) {
    if (!element) return;
    std::string type = attribute(element, "type");
    auto* simple = dynamic_cast<ParticleEmitter::SimpleValue*>(&value);
    auto* random = dynamic_cast<ParticleEmitter::RandomValue*>(&value);
    auto* curve = dynamic_cast<ParticleEmitter::LinearInterpolator*>(&value);
    auto misfit = [&] {
        return TavixException("Value type \"" + type + "\" does not fit <" +
                              reinterpret_cast<const char*>(element->name) + ">");
    };
    // Without a type, simple and random values take "value", and curves are left untouched.
    if (type.empty()) {
        if (simple) simple->setValue(number(element, "value"));
        if (random) random->setValue(number(element, "value"));
    } else if (type == "simple") {
        if (!simple) throw misfit();
        simple->setValue(number(element, "value"));
    } else if (type == "random") {
        if (!random) throw misfit();
        random->setValue(number(element, "value"));
    } else if (type == "linear") {
        if (!curve) throw misfit();
        int min = integer(element, "min");
        int max = integer(element, "max");
        bool active = flag(element, "active");
        std::vector<Vector2f> points;
        // Points keep document order and are not sorted; other child elements are skipped.
        for (const xmlNode* child = element->children; child; child = child->next) {
            if (!named(child, "point")) continue;
            points.emplace_back(number(child, "x"), number(child, "y"));
        }
        // Everything is read before anything is set, so a bad attribute or point leaves the curve
        // as it was.
        curve->setMin(min);
        curve->setMax(max);
        curve->setActive(active);
        curve->setCurve(std::move(points));
    }
}

void ParticleIO::elementToEmitter(const xmlNode* element, ParticleEmitter& emitter,
                                  const std::optional<std::string>& imageOverride) {
    emitter.name = attribute(element, "name");
    // An override wins even when empty, and setImageName then treats the empty name as none.
    emitter.setImageName(imageOverride ? imageOverride : std::optional<std::string>(attribute(element, "imageName")));
    std::string renderType = attribute(element, "renderType");
    // Any other text, including a missing attribute, inherits the system's point setting.
    emitter.usePoints_ = renderType == "quads"    ? Particle::USE_QUADS
                         : renderType == "points" ? Particle::USE_POINTS
                                                  : Particle::INHERIT_POINTS;
    emitter.useOriented = flag(element, "useOriented");
    emitter.useAdditive_ = flag(element, "useAdditive");

    const std::pair<const char*, ParticleEmitter::Range*> ranges[] = {
        {"spawnInterval", &emitter.spawnInterval}, {"spawnCount", &emitter.spawnCount},
        {"initialLife", &emitter.initialLife},     {"initialSize", &emitter.initialSize},
        {"xOffset", &emitter.xOffset},             {"yOffset", &emitter.yOffset},
        {"initialDistance", &emitter.initialDistance}, {"speed", &emitter.speed},
        {"length", &emitter.length},               {"emitCount", &emitter.emitCount}};
    for (auto& [name, range] : ranges) parseRangeElement(getFirstNamedElement(element, name), *range);
    // Only spawnCount is bounded.
    checkCount(emitter.spawnCount, "spawnCount");

    const std::pair<const char*, ParticleEmitter::Value*> values[] = {
        {"spread", &emitter.spread},           {"angularOffset", &emitter.angularOffset},
        {"growthFactor", &emitter.growthFactor}, {"gravityFactor", &emitter.gravityFactor},
        {"windFactor", &emitter.windFactor},   {"startAlpha", &emitter.startAlpha},
        {"endAlpha", &emitter.endAlpha},       {"alpha", &emitter.alpha},
        {"size", &emitter.size},               {"velocity", &emitter.velocity},
        {"scaleY", &emitter.scaleY}};
    for (auto& [name, value] : values) parseValueElement(getFirstNamedElement(element, name), *value);

    const xmlNode* color = getFirstNamedElement(element, "color");
    // Unlike the other settings, the colour ramp is required.
    if (!color) throw TavixException("An emitter has no <color> element");
    std::vector<ParticleEmitter::ColorRecord> steps;
    for (const xmlNode* child = color->children; child; child = child->next) {
        if (!named(child, "step")) continue;
        float offset = number(child, "offset");
        // Steps take alpha 1 and keep their offsets unsorted, in document order.
        steps.push_back({offset, Color(number(child, "r"), number(child, "g"), number(child, "b"), 1.0f)});
    }
    // All steps are read first, so a bad step throws before the old ramp is cleared. An empty
    // <color> leaves an empty ramp: new particles start white, and their colour then stays
    // unchanged.
    emitter.colors.clear();
    for (auto& step : steps) emitter.addColorPoint(step.pos, step.col);

    // Replaying draws timeout and leftToEmit from the just-parsed ranges and releases any live
    // particles.
    emitter.replay();
}

std::unique_ptr<ParticleSystem> ParticleIO::loadConfiguredSystem(const std::string& id, const xmlDoc& document,
                                                                 const std::optional<std::string>& imageOverride) {
    return ParticleTemplate::read(document)->build(id, imageOverride);
}

}  // namespace tavix
