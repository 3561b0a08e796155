#pragma once
// The zero pixels of a new empty RGBA texture.
#include "org/brenlo/tavix/opengl/ImageData.h"

namespace tavix {

class EmptyImageData : public ImageData {
public:
    EmptyImageData(int width, int height) : width(width), height(height) {}

    int getDepth() const override { return 32; }
    int getWidth() const override { return width; }
    int getHeight() const override { return height; }
    int getTexWidth() const override { return PixelBuffer::get2Fold(width); }
    int getTexHeight() const override { return PixelBuffer::get2Fold(height); }
    /// A new zero-filled buffer each time; fails with an IOException for a size out of range.
    std::shared_ptr<PixelBuffer> getImageBufferData() override {
        return PixelBuffer::allocate(width, height, getTexWidth(), getTexHeight(), 4);
    }

private:
    int width;
    int height;
};

}  // namespace tavix
