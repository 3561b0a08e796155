#pragma once
// Looks resources up below a folder, then as the path itself.
#include <filesystem>

#include "org/brenlo/tavix/util/ResourceLocation.h"

namespace tavix {

class FileSystemLocation : public ResourceLocation {
public:
    explicit FileSystemLocation(std::filesystem::path root);
    std::optional<std::string> getResource(const std::string& path) override;
    std::unique_ptr<std::istream> getResourceAsStream(const std::string& path) override;

private:
    std::filesystem::path choose(const std::string& path) const;
    std::filesystem::path root_;
};

}  // namespace tavix
