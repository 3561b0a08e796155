#pragma once
// A decoded picture: RGB or RGBA bytes in a power-of-two rectangle, the picture in its top-left corner.
#include <memory>

#include "org/brenlo/tavix/opengl/PixelBuffer.h"

namespace tavix {

class ImageData {
public:
    virtual ~ImageData() = default;

    /// Bits per pixel of the buffer: 24 for RGB, 32 for RGBA.
    virtual int getDepth() const = 0;
    /// The picture's size in pixels.
    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;
    /// The buffer's size in pixels, powers of two.
    virtual int getTexWidth() const = 0;
    virtual int getTexHeight() const = 0;
    virtual std::shared_ptr<PixelBuffer> getImageBufferData() = 0;
};

}  // namespace tavix
