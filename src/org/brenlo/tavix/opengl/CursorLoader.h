#pragma once
// Turns engine pictures into native mouse cursors of the platform layer: the pixels become ARGB words and
// the hot spot is converted to the layer's bottom-based rows here, once.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tavix {

class ImageData;
class NativeCursor;

class CursorLoader {
public:
    virtual ~CursorLoader() = default;

    /// The shared instance.
    static CursorLoader& get();

    /// As many frames of width * height pixels as there are delays, from the TGA resource ref, handed to the
    /// layer as decoded; the hot spot is passed unconverted. Failures pass on as they come.
    virtual std::shared_ptr<NativeCursor> getAnimatedCursor(const std::string& ref, int x, int y, int width,
                                                            int height, const std::vector<int>& delays);
    /// A still cursor from the image resource ref, hot spot (x, y) from its top-left corner; the cursor has
    /// the decoder's texture size. A picture that cannot be read fails with "Failed to load cursor from: " +
    /// ref and the reason as the cause; the platform's refusal is its PlatformException.
    virtual std::shared_ptr<NativeCursor> getCursor(const std::string& ref, int x, int y);
    /// A still cursor from width * height RGBA bytes, bottom row first; the bytes are reordered in place
    /// to blue, green, red, alpha.
    virtual std::shared_ptr<NativeCursor> getCursor(std::span<std::uint8_t> buffer, int x, int y, int width,
                                                    int height);
    /// A still cursor from image data a decoder has loaded; its buffer is reordered in place.
    virtual std::shared_ptr<NativeCursor> getCursor(ImageData& imageData, int x, int y);

private:
    /// Swaps red and blue in every 4-byte pixel and reads the pixels as little-endian words, A R G B.
    static std::vector<std::uint32_t> toArgb(std::span<std::uint8_t> bytes);
    /// A still cursor through the platform; a refusal is logged and passed on.
    static std::shared_ptr<NativeCursor> create(int width, int height, int x, int yHot,
                                                const std::vector<std::uint32_t>& argb);
};

}  // namespace tavix
