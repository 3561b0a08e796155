/*
 * Builds native cursors from engine pictures. Each still-cursor entry point gets pixel bytes by
 * decoding a resource, from the caller, or from loaded image data. It turns them into ARGB words
 * with toArgb, converts the hot spot's row with bottomRow, and passes both to create, which asks
 * the default platform for a one-frame cursor. The animated entry point decodes a TGA resource and
 * goes straight to the platform.
 */
#include "org/brenlo/tavix/opengl/CursorLoader.h"

#include <algorithm>
#include <utility>

#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/opengl/ImageDataFactory.h"
#include "org/brenlo/tavix/opengl/TGAImageData.h"
#include "org/brenlo/tavix/platform/Platform.h"
#include "org/brenlo/tavix/platform/PlatformException.h"
#include "org/brenlo/tavix/util/ByteOrder.h"
#include "org/brenlo/tavix/util/Log.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"

namespace tavix {

namespace {

/// The hot spot's row counted from the bottom, for a picture of the given height.
int bottomRow(int height, int y) { return std::max(0, height - y - 1); }

// Reads size / 4 words, so a trailing 1 to 3 bytes are dropped; bytes 44 33 22 11 give 0x11223344.
std::vector<std::uint32_t> littleEndianWords(const std::uint8_t* bytes, std::size_t size) {
    std::vector<std::uint32_t> words(size / 4);
    for (std::size_t i = 0; i < words.size(); i++) words[i] = byteorder::le32(bytes + i * 4);
    return words;
}

}  // namespace

// A function-local static: built on the first call and the same object on every later one.
CursorLoader& CursorLoader::get() {
    static CursorLoader single;
    return single;
}

std::vector<std::uint32_t> CursorLoader::toArgb(std::span<std::uint8_t> bytes) {
    // Swaps bytes 0 and 2 of each whole pixel in the caller's memory, so R G B A 11 22 33 44
    // becomes 33 22 11 44, which littleEndianWords reads as 0x44112233, alpha in the top byte.
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) std::swap(bytes[i], bytes[i + 2]);
    return littleEndianWords(bytes.data(), bytes.size());
}

std::shared_ptr<NativeCursor> CursorLoader::create(int width, int height, int x, int yHot,
                                                   const std::vector<std::uint32_t>& argb) {
    try {
        // One frame and no delays; the hot spot row must already be counted from the bottom.
        return Platform::getDefault()->createCursor(width, height, x, yHot, 1, argb, {});
    } catch (const PlatformException&) {
        Log::info("Chances are you cursor is too small for this platform");
        throw;
    }
}

std::shared_ptr<NativeCursor> CursorLoader::getCursor(const std::string& ref, int x, int y) {
    std::unique_ptr<LoadableImageData> decoder;
    std::shared_ptr<PixelBuffer> buffer;
    try {
        decoder = ImageDataFactory::getImageDataFor(ref);
        decoder->configureEdging(false);
        std::unique_ptr<std::istream> in = ResourceLoader::getResourceAsStream(ref);
        // Asks for a flipped picture with alpha forced, so toArgb gets four bytes a pixel; only
        // failures up to here are wrapped.
        buffer = decoder->loadImage(*in, true, true, std::nullopt);
    } catch (const std::exception&) {
        // A picture that cannot be read says which; the platform's refusal below passes as it comes.
        std::throw_with_nested(TavixException("Failed to load cursor from: " + ref));
    }
    std::vector<std::uint32_t> argb = toArgb(std::span<std::uint8_t>(buffer->data(), buffer->size()));
    // The cursor takes the texture size, but the row conversion uses the picture height: for a
    // 20-pixel-high picture in a 32-row texture, y 5 becomes row 14.
    return create(decoder->getTexWidth(), decoder->getTexHeight(), x, bottomRow(decoder->getHeight(), y), argb);
}

std::shared_ptr<NativeCursor> CursorLoader::getCursor(std::span<std::uint8_t> buffer, int x, int y, int width,
                                                      int height) {
    return create(width, height, x, bottomRow(height, y), toArgb(buffer));
}

std::shared_ptr<NativeCursor> CursorLoader::getCursor(ImageData& imageData, int x, int y) {
    std::shared_ptr<PixelBuffer> buffer = imageData.getImageBufferData();
    // A decoder that holds no buffer gives an empty pixel list, which still goes to the platform.
    std::vector<std::uint32_t> argb =
        buffer ? toArgb(std::span<std::uint8_t>(buffer->data(), buffer->size())) : std::vector<std::uint32_t>{};
    return create(imageData.getTexWidth(), imageData.getTexHeight(), x, bottomRow(imageData.getHeight(), y), argb);
}

std::shared_ptr<NativeCursor> CursorLoader::getAnimatedCursor(const std::string& ref, int x, int y, int width,
                                                              int height, const std::vector<int>& delays) {
    std::unique_ptr<std::istream> in = ResourceLoader::getResourceAsStream(ref);
    TGAImageData decoder;
    // Read with false as the flip argument, unlike the still cursor from a resource; the TGA
    // decoder is used whatever the name's extension.
    std::shared_ptr<PixelBuffer> buffer = decoder.loadImage(*in, false, std::nullopt);
    return Platform::getDefault()->createCursor(width, height, x, y, static_cast<int>(delays.size()),
                                                littleEndianWords(buffer->data(), buffer->size()), delays);
}

}  // namespace tavix
