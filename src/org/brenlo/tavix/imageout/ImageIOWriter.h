#pragma once
// Hands every format but the engine's own TGA to the general image writer.
#include <string>
#include <vector>

#include "org/brenlo/tavix/imageout/ImageWriter.h"

namespace tavix {

class ImageIOWriter : public ImageWriter {
public:
    /// The format names the general writer can encode, lower case.
    static std::vector<std::string> getWriterFormatNames();

    /// Red, green, blue (and alpha) bytes of every pixel, encoded in the format. A format the general writer
    /// has no encoder for, or a stream that refuses the bytes, fails with an IOException.
    void saveImage(Image& image, const std::string& format, std::ostream& output, bool writeAlpha) override;

    /// Quality (1 to 100) of the lossy format.
    static constexpr int JPG_QUALITY = 90;
};

}  // namespace tavix
