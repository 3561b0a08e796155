#pragma once
// The writer for each format name: the general writer for every format it reports, and the engine's own
// TGA writer for "tga".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "org/brenlo/tavix/imageout/ImageWriter.h"

namespace tavix {

class ImageWriterFactory {
public:
    /// Replaces an earlier writer of the same name.
    static void registerWriter(const std::string& format, std::shared_ptr<ImageWriter> writer);
    /// The writer registered under format exactly, else under its lower case, else under its upper case;
    /// fails with TavixException "No image writer available for: " + format.
    static std::shared_ptr<ImageWriter> getWriterForFormat(const std::string& format);
    /// The registered names, in the map's order.
    static std::vector<std::string> getSupportedFormats();

private:
    friend class ProcessDefaults;
    static std::map<std::string, std::shared_ptr<ImageWriter>>& writers();
};

}  // namespace tavix
