/*
 * Searches an ordered list of locations for a resource path, and the first location that answers
 * wins. By default the list holds a classpath location followed by the working folder. Locations
 * can be added at the end, removed, or all cleared, and with an empty list every lookup fails.
 * getResourceBytes reads through the stream lookup and puts a size limit on the result.
 */
#include "org/brenlo/tavix/util/ResourceLoader.h"

#include <algorithm>

#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/util/ClasspathLocation.h"
#include "org/brenlo/tavix/util/FileSystemLocation.h"

namespace tavix {

std::vector<std::shared_ptr<ResourceLocation>>& ResourceLoader::locations() {
    // Built on first use, so a location added from another file's static set-up still finds the
    // defaults in place.
    static std::vector<std::shared_ptr<ResourceLocation>> list{
        std::make_shared<ClasspathLocation>(),
        std::make_shared<FileSystemLocation>(std::filesystem::path(".")),
    };
    return list;
}

std::unique_ptr<std::istream> ResourceLoader::getResourceAsStream(const std::string& path) {
    for (auto& location : locations()) {
        // A null stream means that location lacks the resource, and the search moves on to the
        // next one.
        if (auto in = location->getResourceAsStream(path)) return in;
    }
    throw TavixException("Resource not found: " + path);
}

std::string ResourceLoader::getResource(const std::string& path) {
    for (auto& location : locations()) {
        if (auto url = location->getResource(path)) return *url;
    }
    throw TavixException("Resource not found: " + path);
}

bool ResourceLoader::resourceExists(const std::string& path) {
    for (auto& location : locations()) {
        // Asks for the URL rather than opening a stream, so checking for a resource opens nothing.
        if (location->getResource(path)) return true;
    }
    return false;
}

std::vector<unsigned char> ResourceLoader::getResourceBytes(const std::string& path, std::size_t maxBytes) {
    auto in = getResourceAsStream(path);
    std::vector<unsigned char> out;
    char buf[8192];
    // The last short read sets failbit but still reports its bytes through gcount, so they are
    // appended before the loop stops.
    while (*in) {
        in->read(buf, sizeof buf);
        std::streamsize n = in->gcount();
        if (n <= 0) break;
        // The size is checked before appending, so the output never exceeds maxBytes. With
        // maxBytes 10000, chunks of 8192 and then 1808 are accepted, but one more byte fails.
        if (out.size() + std::size_t(n) > maxBytes) throw TavixException("Resource too large: " + path);
        out.insert(out.end(), buf, buf + n);
    }
    return out;
}

void ResourceLoader::addResourceLocation(std::shared_ptr<ResourceLocation> location) {
    locations().push_back(std::move(location));
}

void ResourceLoader::removeResourceLocation(const std::shared_ptr<ResourceLocation>& location) {
    auto& list = locations();
    // Matching is by pointer identity, and every copy of the same pointer is removed.
    list.erase(std::remove(list.begin(), list.end(), location), list.end());
}

void ResourceLoader::removeAllResourceLocations() { locations().clear(); }

}  // namespace tavix
