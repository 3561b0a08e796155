#pragma once
// The engine's own TGA encoder: uncompressed true colour, 24 bits or 32 with alpha, rows in the order
// Image::getColor numbers them.
#include <cstdint>

#include "org/brenlo/tavix/imageout/ImageWriter.h"

namespace tavix {

class TGAWriter : public ImageWriter {
public:
    /// Swaps the two bytes of a 16-bit value.
    static std::int16_t flipEndian(std::int16_t value);

    /// The 18-byte header, then blue, green, red (and alpha) per pixel. A stream that refuses the bytes
    /// fails with an IOException.
    void saveImage(Image& image, const std::string& format, std::ostream& output, bool writeAlpha) override;

    static constexpr std::size_t BUFFER_SIZE = 8192;
};

}  // namespace tavix
