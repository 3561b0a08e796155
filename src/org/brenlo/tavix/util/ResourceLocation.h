#pragma once
// A place resources are looked up in, by path.
#include <istream>
#include <memory>
#include <optional>
#include <string>

namespace tavix {

class ResourceLocation {
public:
    virtual ~ResourceLocation() = default;
    /// The resource's location as a URL ("pack:" or "file:"), or none.
    virtual std::optional<std::string> getResource(const std::string& path) = 0;
    /// An open stream over the resource, or null.
    virtual std::unique_ptr<std::istream> getResourceAsStream(const std::string& path) = 0;
};

}  // namespace tavix
