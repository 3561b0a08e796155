#pragma once
// Turns a resource path into a stream: the packed resources first, then the working folder.
#include <cstddef>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "org/brenlo/tavix/util/ResourceLocation.h"

namespace tavix {

class ResourceLoader {
public:
    /// The first location's stream; fails with "Resource not found: " + path.
    static std::unique_ptr<std::istream> getResourceAsStream(const std::string& path);
    /// The first location's URL; fails with "Resource not found: " + path.
    static std::string getResource(const std::string& path);
    static bool resourceExists(const std::string& path);

    /// The whole resource as bytes; fails like getResourceAsStream, or when it is larger than maxBytes.
    static std::vector<unsigned char> getResourceBytes(const std::string& path,
                                                       std::size_t maxBytes = MAX_RESOURCE_BYTES);

    static void addResourceLocation(std::shared_ptr<ResourceLocation> location);
    static void removeResourceLocation(const std::shared_ptr<ResourceLocation>& location);
    static void removeAllResourceLocations();

    /// Nothing the game reads comes near this; a larger file is refused, not allocated.
    static constexpr std::size_t MAX_RESOURCE_BYTES = std::size_t(256) << 20;

private:
    friend class ProcessDefaults;
    static std::vector<std::shared_ptr<ResourceLocation>>& locations();
};

}  // namespace tavix
