#pragma once
// The pixel bytes a decoder produces: one zero-filled block handed to OpenGL as it is, rows of the
// whole power-of-two texture one after another, top row first.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace tavix {

/// Red, green and blue (0 to 255) of the colour a decoder makes transparent.
using TransparentColor = std::optional<std::array<int, 3>>;

class PixelBuffer {
public:
    /// A zero-filled buffer of texWidth * texHeight * bytesPerPixel bytes. Fails with an IOException when
    /// the picture's size is not positive or the buffer would pass the limits below.
    static std::shared_ptr<PixelBuffer> allocate(int width, int height, int texWidth, int texHeight,
                                                 int bytesPerPixel);
    /// Fails with an IOException when a picture of this size could not be decoded within the limits.
    static void checkSize(int width, int height, int bytesPerPixel);
    /// 2 for sizes up to 2, else the smallest power of two not below the size.
    static int get2Fold(int fold);

    explicit PixelBuffer(std::size_t size);

    std::uint8_t* data() { return bytes_.get(); }
    const std::uint8_t* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    std::uint8_t& operator[](std::size_t i) { return bytes_[i]; }
    std::uint8_t operator[](std::size_t i) const { return bytes_[i]; }

    /// Copies the picture's outer rows and columns into the spare area so filtering at its border does
    /// not blend with empty pixels. With wholeRows the copies span the full buffer width and every buffer
    /// row; otherwise only the picture's own columns and rows.
    void copyEdges(int width, int height, int texWidth, int texHeight, int bytesPerPixel, bool wholeRows);
    /// Gives alpha 0 to every 4-byte pixel whose colour equals the given one.
    void clearTransparent(const std::array<int, 3>& color);

    /// Largest side a decoder accepts; no OpenGL here takes larger textures.
    static constexpr int MAX_SIDE = 16384;
    /// Largest buffer a decoder allocates (an 8192 by 8192 RGBA texture).
    static constexpr std::size_t MAX_BYTES = std::size_t(256) << 20;

private:
    /// Buffers from this size on are mapped from the system and given back to it when freed.
    static constexpr std::size_t MAPPED_BYTES = std::size_t(1) << 20;
    struct Free {
        /// The mapped length, 0 for a block from calloc.
        std::size_t mapped;
        void operator()(std::uint8_t* p) const;
    };
    std::unique_ptr<std::uint8_t[], Free> bytes_{nullptr, Free{0}};
    std::size_t size_;
};

}  // namespace tavix
