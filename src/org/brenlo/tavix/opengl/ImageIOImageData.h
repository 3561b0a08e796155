#pragma once
// The general reader: any format the platform's image library decodes (every PNG form the engine's own
// decoder refuses, and other formats), converted to 8-bit RGB or RGBA.
#include "org/brenlo/tavix/opengl/LoadableImageData.h"

namespace tavix {

class ImageIOImageData : public LoadableImageData {
public:
    using LoadableImageData::loadImage;

    void configureEdging(bool edging) override { this->edging = edging; }
    std::shared_ptr<PixelBuffer> loadImage(std::istream& in, bool flipped, bool forceAlpha,
                                           const TransparentColor& transparent) override;

    /// Lays out decoded RGBA pixels (top row first) as loadImage does after decoding; the queries then
    /// describe the result.
    std::shared_ptr<PixelBuffer> convert(const std::uint8_t* rgba, int width, int height, bool pictureAlpha,
                                         bool flipped, bool forceAlpha, const TransparentColor& transparent);

    int getDepth() const override { return depth; }
    int getWidth() const override { return width; }
    int getHeight() const override { return height; }
    int getTexWidth() const override { return texWidth; }
    int getTexHeight() const override { return texHeight; }
    /// The buffer is only handed out by loadImage.
    std::shared_ptr<PixelBuffer> getImageBufferData() override;

protected:
    bool flippedByDefault() const override { return true; }

private:
    int depth = 0;
    int height = 0;
    int width = 0;
    int texWidth = 0;
    int texHeight = 0;
    bool edging = false;
};

}  // namespace tavix
