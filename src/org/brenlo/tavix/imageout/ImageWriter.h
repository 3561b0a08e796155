#pragma once
// Encodes an image in one or more named formats onto an output stream.
#include <cstdint>
#include <ostream>
#include <string>

namespace tavix {

class Image;

class ImageWriter {
public:
    virtual ~ImageWriter() = default;

    /// Writes the image in the named format; writeAlpha asks for an alpha channel where the format has one.
    /// Fails with an IOException when the stream refuses the bytes or the format cannot be encoded.
    virtual void saveImage(Image& image, const std::string& format, std::ostream& output, bool writeAlpha) = 0;

    /// A colour channel (0 to 1) as a byte: times 255, truncated toward zero, low 8 bits kept.
    static std::uint8_t channelByte(float channel);
};

}  // namespace tavix
