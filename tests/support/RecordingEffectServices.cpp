/*
 * Builds particle systems from the shipped effect documents for the recording services and logs
 * each request except look-ahead ones. Message keys in the endless variant take their own source.
 * Templates are parsed once per key for the whole process and shared by every instance.
 */
#include "support/RecordingEffectServices.h"

#include <cctype>
#include <map>

#include "org/brenlo/tavix/particles/ParticleIO.h"
#include "org/brenlo/tavix/particles/ParticleTemplate.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"

namespace kxtest {

namespace {

// Each shipped document read once, as the game reads them.
std::shared_ptr<tavix::ParticleSystem> build(const std::string& key, const std::optional<std::string>& image) {
    // Function-static, so the cache outlives each test; operator[] inserts an empty entry, and an
    // entry still empty is read again on the next call.
    static std::map<std::string, std::shared_ptr<const tavix::ParticleTemplate>> templates;
    auto& read = templates[key];
    if (!read) {
        std::string file;
        // The lowercased key names the file: key "Sparks" reads "/kx/data/effects/sparks.xml".
        for (char c : key) file += char(std::tolower(static_cast<unsigned char>(c)));
        auto bytes = tavix::ResourceLoader::getResourceBytes("/kx/data/effects/" + file + ".xml");
        read = tavix::ParticleTemplate::read(*tavix::ParticleIO::parseDocument(bytes));
    }
    return read->build(key, image);
}

}  // namespace

std::shared_ptr<tavix::ParticleSystem> RecordingEffectServices::getSystem(const std::string& key,
                                                                          const std::optional<std::string>& image) {
    events.push_back("system " + key + (image ? " " + *image : ""));
    return build(key, image);
}

// Not logged, so systems fetched ahead stay out of the event order.
std::shared_ptr<tavix::ParticleSystem> RecordingEffectServices::getSystemAhead(const std::string& key) {
    return build(key, std::nullopt);
}

std::shared_ptr<tavix::ParticleSystem> EndlessBanners::getSystem(const std::string& key,
                                                                const std::optional<std::string>& image) {
    // rfind at position 0 matches only a prefix: MESSAGE keys read the bubble document on every
    // call, bypass the cache, and drop any image.
    if (key.rfind("MESSAGE", 0) != 0) return RecordingEffectServices::getSystem(key, image);
    events.push_back("system " + key);
    auto bytes = tavix::ResourceLoader::getResourceBytes("/kx/data/effects/bubble.xml");
    auto document = tavix::ParticleIO::parseDocument(bytes);
    return tavix::ParticleIO::loadConfiguredSystem(key, *document, std::nullopt);
}

}  // namespace kxtest
