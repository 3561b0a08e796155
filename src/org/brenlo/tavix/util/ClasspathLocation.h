#pragma once
// Looks resources up among the program's packed resources.
#include "org/brenlo/tavix/util/ResourceLocation.h"

namespace tavix {

class PackedResources;

class ClasspathLocation : public ResourceLocation {
public:
    /// Over the embedded archive, or over another one (tests).
    explicit ClasspathLocation(const PackedResources* pack = nullptr);
    std::optional<std::string> getResource(const std::string& path) override;
    std::unique_ptr<std::istream> getResourceAsStream(const std::string& path) override;

private:
    const PackedResources* pack_;
};

}  // namespace tavix
