#pragma once
// Uncompressed 24 and 32 bit TGA pictures.
#include <cstdint>

#include "org/brenlo/tavix/opengl/LoadableImageData.h"

namespace tavix {

class TGAImageData : public LoadableImageData {
public:
    using LoadableImageData::loadImage;

    /// The edges are always copied.
    void configureEdging(bool) override {}
    /// The image type is not looked at: the data is read as uncompressed true colour.
    std::shared_ptr<PixelBuffer> loadImage(std::istream& in, bool flipped, bool forceAlpha,
                                           const TransparentColor& transparent) override;

    int getDepth() const override { return pixelDepth; }
    int getWidth() const override { return width; }
    int getHeight() const override { return height; }
    int getTexWidth() const override { return texWidth; }
    int getTexHeight() const override { return texHeight; }
    /// The buffer is only handed out by loadImage.
    std::shared_ptr<PixelBuffer> getImageBufferData() override;

protected:
    bool flippedByDefault() const override { return true; }

private:
    int texWidth = 0;
    int texHeight = 0;
    int width = 0;
    int height = 0;
    std::int16_t pixelDepth = 0;
};

}  // namespace tavix
