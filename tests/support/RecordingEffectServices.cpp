#include "support/RecordingEffectServices.h"

#include <cctype>

#include "org/brenlo/tavix/particles/ParticleIO.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"

namespace kxtest {

std::shared_ptr<tavix::ParticleSystem> RecordingEffectServices::getSystem(const std::string& key,
                                                                          const std::optional<std::string>& image) {
    events.push_back("system " + key + (image ? " " + *image : ""));
    std::string file;
    for (char c : key) file += char(std::tolower(static_cast<unsigned char>(c)));
    auto bytes = tavix::ResourceLoader::getResourceBytes("/kx/data/effects/" + file + ".xml");
    auto document = tavix::ParticleIO::parseDocument(bytes);
    return tavix::ParticleIO::loadConfiguredSystem(key, *document, image);
}

}  // namespace kxtest
