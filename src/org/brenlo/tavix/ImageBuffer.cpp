/*
 * Collects RGBA pixels in a zero-filled byte array whose rows are texWidth pixels apart, then
 * passes itself as the decoded data for a new Image. Pixels never written stay 0,0,0,0, which is
 * transparent black.
 */
#include "org/brenlo/tavix/ImageBuffer.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/opengl/TextureImpl.h"

namespace tavix {

ImageBuffer::ImageBuffer(int width, int height)
    // The decoders' limits hold here too, checked before any size is computed.
    : width((PixelBuffer::checkSize(width, height, 4), width)),
      height(height),
      texWidth(PixelBuffer::get2Fold(width)),
      texHeight(PixelBuffer::get2Fold(height)) {
    // Storage covers texWidth × texHeight pixels at 4 bytes each, not just the visible width ×
    // height.
    rawData.assign(std::size_t(texWidth) * std::size_t(texHeight) * 4, 0);
}

void ImageBuffer::setRGBA(int x, int y, int r, int g, int b, int a) {
    if (x < 0 || x >= width || y < 0 || y >= height) {
        throw std::out_of_range("Specified location: " + std::to_string(x) + "," + std::to_string(y) +
                                " outside of image");
    }
    // The row stride is texWidth: with texWidth 128, pixel (3, 2) starts at byte (3 + 256) × 4 =
    // 1036.
    std::size_t offset = (std::size_t(x) + std::size_t(y) * std::size_t(texWidth)) * 4;
    rawData[offset] = static_cast<std::uint8_t>(r);
    rawData[offset + 1] = static_cast<std::uint8_t>(g);
    rawData[offset + 2] = static_cast<std::uint8_t>(b);
    rawData[offset + 3] = static_cast<std::uint8_t>(a);
}

std::shared_ptr<PixelBuffer> ImageBuffer::getImageBufferData() {
    // The result is a separate copy, so later setRGBA() calls do not change buffers already handed
    // out.
    auto copy = std::make_shared<PixelBuffer>(rawData.size());
    std::memcpy(copy->data(), rawData.data(), rawData.size());
    return copy;
}

std::shared_ptr<Image> ImageBuffer::getImage() { return getImage(Image::FILTER_LINEAR); }

std::shared_ptr<Image> ImageBuffer::getImage(int filter) {
    auto image = std::make_shared<Image>(*this, filter);
    // Leaves no texture bound after the upload.
    TextureImpl::bindNone();
    return image;
}

}  // namespace tavix
