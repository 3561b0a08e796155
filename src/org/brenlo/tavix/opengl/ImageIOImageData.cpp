/*
 * Decodes any picture stb_image reads and lays it out as a texture buffer. loadImage reads the
 * whole stream, checks the header's size, then decodes to RGBA. convert copies the rows into a
 * power-of-two buffer, dropping alpha when neither the picture nor the caller wants it, and the
 * size queries report the last conversion.
 */
#include "org/brenlo/tavix/opengl/ImageIOImageData.h"

#include <stb/stb_image.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "org/brenlo/tavix/opengl/ByteStream.h"
#include "org/brenlo/tavix/util/IOException.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"

namespace tavix {

std::shared_ptr<PixelBuffer> ImageIOImageData::loadImage(std::istream& in, bool flipped, bool forceAlpha,
                                                         const TransparentColor& transparent) {
    // The stream is read whole, up to MAX_RESOURCE_BYTES, because the library decodes from memory.
    std::vector<std::uint8_t> bytes = ByteStream::readAll(in, ResourceLoader::MAX_RESOURCE_BYTES);
    int length = int(bytes.size());

    // The header first, so a hostile size is refused before the library allocates for it.
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels)) {
        throw IOException(std::string("Unsupported image format: ") + stbi_failure_reason());
    }
    PixelBuffer::checkSize(w, h, 4);
    // Asking for 4 channels makes the pixels always RGBA, while channels still reports the file's
    // own count, which decides alpha below; the unique_ptr frees them with stbi_image_free on any
    // exit.
    std::unique_ptr<stbi_uc, void (*)(void*)> picture(stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4),
                                                      stbi_image_free);
    if (!picture) throw IOException(std::string("Unable to decode image: ") + stbi_failure_reason());
    // The encoded bytes are freed before the conversion allocates the padded buffer.
    bytes = {};

    // After a full load the channel count includes an alpha made from a transparency chunk.
    return convert(picture.get(), w, h, channels == 2 || channels == 4, flipped, forceAlpha, transparent);
}

std::shared_ptr<PixelBuffer> ImageIOImageData::convert(const std::uint8_t* rgba, int w, int h, bool pictureAlpha,
                                                       bool flipped, bool forceAlpha,
                                                       const TransparentColor& transparent) {
    // A transparent colour needs an alpha channel to clear, so it forces one.
    if (transparent) forceAlpha = true;
    PixelBuffer::checkSize(w, h, 4);
    width = w;
    height = h;
    texWidth = PixelBuffer::get2Fold(width);
    texHeight = PixelBuffer::get2Fold(height);
    depth = pictureAlpha || forceAlpha ? 32 : 24;
    int bytesPerPixel = depth / 8;

    // The canvas starts transparent black (or black); the picture's own pixels keep their alpha.
    auto buffer = PixelBuffer::allocate(width, height, texWidth, texHeight, bytesPerPixel);
    std::size_t stride = std::size_t(texWidth) * bytesPerPixel;
    for (int y = 0; y < height; y++) {
        const std::uint8_t* src = rgba + std::size_t(y) * width * 4;
        // Rows lie texWidth * bytesPerPixel apart; when flipped, with height 3, picture rows 0, 1,
        // 2 land in buffer rows 2, 1, 0.
        std::uint8_t* dst = buffer->data() + std::size_t(flipped ? height - 1 - y : y) * stride;
        if (bytesPerPixel == 4) {
            std::memcpy(dst, src, std::size_t(width) * 4);
        } else {
            // RGB output keeps each pixel's first three bytes and drops alpha, so a 3-pixel row
            // writes 9 bytes.
            for (int x = 0; x < width; x++, src += 4, dst += 3) {
                dst[0] = src[0];
                dst[1] = src[1];
                dst[2] = src[2];
            }
        }
    }
    if (edging) buffer->copyEdges(width, height, texWidth, texHeight, bytesPerPixel, false);
    if (transparent) buffer->clearTransparent(*transparent);
    return buffer;
}

std::shared_ptr<PixelBuffer> ImageIOImageData::getImageBufferData() {
    // The message's spelling is the system's own; keep it.
    throw std::runtime_error("ImageIOImageData doesn't store it's image.");
}

}  // namespace tavix
