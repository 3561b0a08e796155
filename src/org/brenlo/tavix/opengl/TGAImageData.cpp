/*
 * Decodes an uncompressed 24 or 32 bit TGA into a power-of-two PixelBuffer. It reads the 18-byte
 * header, skips the ID field, then reads one file row at a time. Each BGR(A) pixel is converted to
 * RGB(A) and the row is written to its place in the buffer, top or bottom first. Colour-key
 * clearing and edge copying finish the buffer, which is returned directly and not kept.
 */
#include "org/brenlo/tavix/opengl/TGAImageData.h"

#include <stdexcept>
#include <vector>

#include "org/brenlo/tavix/opengl/ByteStream.h"
#include "org/brenlo/tavix/util/ByteOrder.h"

namespace tavix {

std::shared_ptr<PixelBuffer> TGAImageData::loadImage(std::istream& in, bool flipped, bool forceAlpha,
                                                     const TransparentColor& transparent) {
    // A colour to clear needs an alpha byte to clear, so alpha is forced.
    if (transparent) forceAlpha = true;

    std::uint8_t header[18];
    ByteStream::readFully(in, header, sizeof header);
    auto le16 = [&](int at) { return std::int16_t(byteorder::le16(header + at)); };
    int idLength = header[0];
    width = le16(12);
    height = le16(14);
    pixelDepth = header[16];
    std::uint8_t descriptor = header[17];
    std::vector<std::uint8_t> skip(idLength);
    ByteStream::readFully(in, skip.data(), skip.size());

    // A 32-bit file already carries alpha, so forcing adds nothing.
    if (pixelDepth == 32) forceAlpha = false;
    texWidth = PixelBuffer::get2Fold(width);
    texHeight = PixelBuffer::get2Fold(height);
    // Rows stored bottom-up unless bit 5 is set.
    if ((descriptor & 0x20) == 0) flipped = !flipped;

    int fileBytes;
    int outBytes;
    if (pixelDepth == 32 || (pixelDepth == 24 && forceAlpha)) {
        fileBytes = pixelDepth / 8;
        outBytes = 4;
        // This is recorded as 32 so that getDepth reports the output depth. A 24-bit file with
        // forced alpha therefore reads as 32.
        pixelDepth = 32;
    } else if (pixelDepth == 24) {
        fileBytes = 3;
        outBytes = 3;
    } else {
        throw std::runtime_error("Only 24 and 32 bit TGAs are supported");
    }

    auto buffer = PixelBuffer::allocate(width, height, texWidth, texHeight, outBytes);
    std::size_t stride = std::size_t(texWidth) * outBytes;
    std::vector<std::uint8_t> row(std::size_t(width) * fileBytes);
    for (int i = 0; i < height; i++) {
        ByteStream::readFully(in, row.data(), row.size());
        // When flipped, file row i goes to buffer row height-1-i. With a height of 4, file row 0
        // lands in row 3.
        std::uint8_t* dst = buffer->data() + std::size_t(flipped ? height - 1 - i : i) * stride;
        const std::uint8_t* src = row.data();
        for (int x = 0; x < width; x++, src += fileBytes, dst += outBytes) {
            std::uint8_t alpha = fileBytes == 4 ? src[3] : 255;
            // Fully transparent pixels get black colour bytes. A 24-bit file with forced alpha
            // always has alpha 255, so nothing is cleared here.
            bool clear = outBytes == 4 && alpha == 0;
            dst[0] = clear ? 0 : src[2];
            dst[1] = clear ? 0 : src[1];
            dst[2] = clear ? 0 : src[0];
            if (outBytes == 4) dst[3] = alpha;
        }
    }

    if (transparent) buffer->clearTransparent(*transparent);
    buffer->copyEdges(width, height, texWidth, texHeight, outBytes, true);
    return buffer;
}

std::shared_ptr<PixelBuffer> TGAImageData::getImageBufferData() {
    // The message's spelling is the system's own; keep it.
    throw std::runtime_error("TGAImageData doesn't store it's image.");
}

}  // namespace tavix
