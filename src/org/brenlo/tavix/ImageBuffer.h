#pragma once
// A picture filled pixel by pixel on the CPU and then turned into an Image; also image data the texture
// loader can read. RGBA bytes in a power-of-two buffer, the picture in its top-left corner.
#include <cstdint>
#include <memory>
#include <vector>

#include "org/brenlo/tavix/opengl/ImageData.h"

namespace tavix {

class Image;

class ImageBuffer : public ImageData {
public:
    /// A transparent black picture; fails like a decoder when the size is not positive or too large.
    ImageBuffer(int width, int height);

    /// Stores the low 8 bits of each value; fails with "Specified location: x,y outside of image".
    void setRGBA(int x, int y, int r, int g, int b, int a);
    /// The bytes themselves, rows of getTexWidth() pixels.
    std::vector<std::uint8_t>& getRGBA() { return rawData; }

    int getDepth() const override { return 32; }
    int getWidth() const override { return width; }
    int getHeight() const override { return height; }
    int getTexWidth() const override { return texWidth; }
    int getTexHeight() const override { return texHeight; }
    /// A copy of the bytes.
    std::shared_ptr<PixelBuffer> getImageBufferData() override;

    /// An image of the picture as it is now, linear filtering.
    std::shared_ptr<Image> getImage();
    /// Image::FILTER_LINEAR, or nearest for any other value.
    std::shared_ptr<Image> getImage(int filter);

private:
    int width;
    int height;
    int texWidth;
    int texHeight;
    std::vector<std::uint8_t> rawData;
};

}  // namespace tavix
