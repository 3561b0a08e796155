/*
 * Manages the pixel blocks decoders fill and the size limits they must stay within. A buffer is
 * always zero-filled and sized for the whole power-of-two texture. Blocks from MAPPED_BYTES on are
 * mapped from the system, smaller ones come from calloc, and Free's recorded length picks munmap
 * or free when the block goes. Decoders call allocate, write their rows, and may then call
 * clearTransparent and copyEdges.
 */
#include "org/brenlo/tavix/opengl/PixelBuffer.h"

#include <sys/mman.h>

#include <cstring>
#include <new>
#include <string>

#include "org/brenlo/tavix/util/IOException.h"

namespace tavix {

PixelBuffer::PixelBuffer(std::size_t size) : size_(size) {
    // The mapped length is stored in Free so that the deleter knows to call munmap, and with what
    // length.
    if (size >= MAPPED_BYTES) {
        // Mapped directly, not through malloc: freeing a block malloc had mapped raises its threshold, so the
        // next pictures and the textures the driver allocates land in the heap, which is never given back.
        // Zero-filled as mapped.
        void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        bytes_ = std::unique_ptr<std::uint8_t[], Free>(static_cast<std::uint8_t*>(p), Free{size});
        return;
    }
    // calloc leaves large blocks untouched until written, so zero-filling costs nothing up front.
    bytes_.reset(static_cast<std::uint8_t*>(std::calloc(size == 0 ? 1 : size, 1)));
    if (!bytes_) throw std::bad_alloc();
}

void PixelBuffer::Free::operator()(std::uint8_t* p) const {
    if (mapped) munmap(p, mapped);
    else std::free(p);
}

int PixelBuffer::get2Fold(int fold) {
    // Starts at 2, so 0 and 1 also give 2. For example, 5 goes 2, 4, 8 and gives 8.
    int ret = 2;
    while (ret < fold) ret *= 2;
    return ret;
}

void PixelBuffer::checkSize(int width, int height, int bytesPerPixel) {
    bool fits = width > 0 && height > 0 && width <= MAX_SIDE && height <= MAX_SIDE;
    if (fits) {
        // The limit applies to the padded texture, not to the picture. A 5000 by 3000 RGBA picture
        // needs 8192 * 4096 * 4 = 128 MiB and passes, while 8193 by 8192 needs 16384 * 8192 * 4 =
        // 512 MiB and fails.
        std::size_t bytes = std::size_t(get2Fold(width)) * std::size_t(get2Fold(height)) * std::size_t(bytesPerPixel);
        fits = bytes <= MAX_BYTES;
    }
    if (!fits) {
        throw IOException("Image size out of range: " + std::to_string(width) + "x" + std::to_string(height));
    }
}

std::shared_ptr<PixelBuffer> PixelBuffer::allocate(int width, int height, int texWidth, int texHeight,
                                                   int bytesPerPixel) {
    checkSize(width, height, bytesPerPixel);
    // Only width and height are checked. The size comes from the texture sides the caller passes.
    return std::make_shared<PixelBuffer>(std::size_t(texWidth) * std::size_t(texHeight) * std::size_t(bytesPerPixel));
}

void PixelBuffer::copyEdges(int width, int height, int texWidth, int texHeight, int bytesPerPixel, bool wholeRows) {
    std::size_t stride = std::size_t(texWidth) * bytesPerPixel;
    std::uint8_t* base = data();
    auto row = [&](int y) { return base + std::size_t(y) * stride; };
    // This needs at least two spare rows. For a height of 5 in 8 rows, row 7 gets row 0 (the
    // wrap-around neighbour) and row 5 gets row 4.
    if (height < texHeight - 1) {
        std::size_t span = wholeRows ? stride : std::size_t(width) * bytesPerPixel;
        std::memcpy(row(texHeight - 1), row(0), span);
        std::memcpy(row(height), row(height - 1), span);
    }
    if (width < texWidth - 1) {
        int rows = wholeRows ? texHeight : height;
        for (int y = 0; y < rows; y++) {
            std::uint8_t* r = row(y);
            std::memcpy(r + std::size_t(texWidth - 1) * bytesPerPixel, r, bytesPerPixel);
            std::memcpy(r + std::size_t(width) * bytesPerPixel, r + std::size_t(width - 1) * bytesPerPixel,
                        bytesPerPixel);
        }
    }
}

void PixelBuffer::clearTransparent(const std::array<int, 3>& color) {
    std::uint8_t* p = data();
    // The buffer is read as 4-byte RGBA pixels whatever the decoder wrote, and the alpha byte is
    // the only one changed.
    for (std::size_t i = 0; i + 3 < size_; i += 4) {
        if (p[i] == color[0] && p[i + 1] == color[1] && p[i + 2] == color[2]) p[i + 3] = 0;
    }
}

}  // namespace tavix
