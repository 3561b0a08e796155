/*
 * choose decides which file a path means: the one below root_ when it exists there, otherwise the
 * path itself. getResource turns that file into an absolute "file:" name, and getResourceAsStream
 * opens it for binary reading.
 */
#include "org/brenlo/tavix/util/FileSystemLocation.h"

#include <fstream>

namespace tavix {

FileSystemLocation::FileSystemLocation(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path FileSystemLocation::choose(const std::string& path) const {
    std::error_code ec;
    // An absolute path replaces root_ in the join, so it is looked up as given.
    std::filesystem::path joined = root_ / path;
    // An error from exists counts as absence and sends the lookup to the bare path.
    if (std::filesystem::exists(joined, ec)) return joined;
    // The fallback path is resolved against the current working directory.
    return std::filesystem::path(path);
}

std::optional<std::string> FileSystemLocation::getResource(const std::string& path) {
    std::error_code ec;
    std::filesystem::path file = choose(path);
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    auto abs = std::filesystem::absolute(file, ec);
    if (ec) return std::nullopt;
    // generic_string uses forward slashes on every platform.
    return "file:" + abs.generic_string();
}

std::unique_ptr<std::istream> FileSystemLocation::getResourceAsStream(const std::string& path) {
    std::error_code ec;
    std::filesystem::path file = choose(path);
    // A directory gives null instead of a stream.
    if (std::filesystem::is_directory(file, ec)) return nullptr;
    auto in = std::make_unique<std::ifstream>(file, std::ios::binary);
    // A missing or unopenable file gives null.
    if (!in->is_open()) return nullptr;
    return in;
}

}  // namespace tavix
