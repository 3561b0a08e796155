#pragma once
// The location of a resource as text: "file:" for files, "pack:/" for the packed resources, as
// ResourceLoader::getResource gives them. The game opens no network connection: any other scheme is refused.
#include <istream>
#include <memory>
#include <string>

namespace tavix {

class URL {
public:
    explicit URL(std::string text) : text(std::move(text)) {}

    const std::string& toString() const { return text; }
    /// The part after the scheme: the file's path, or the packed resource's path with its leading slash.
    std::string getFile() const;
    /// Fails with TavixException for another scheme or a location that cannot be read.
    std::unique_ptr<std::istream> openStream() const;

private:
    std::string text;
};

}  // namespace tavix
