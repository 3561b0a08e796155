#pragma once
// A decoder: loadImage reads one picture from a stream and returns its pixel buffer; afterwards the
// ImageData queries describe that buffer. One object serves one load.
#include <istream>
#include <memory>

#include "org/brenlo/tavix/opengl/ImageData.h"
#include "org/brenlo/tavix/opengl/PixelBuffer.h"

namespace tavix {

class LoadableImageData : public ImageData {
public:
    /// Whether the picture's edges are copied into the spare area (only some decoders let it be switched).
    virtual void configureEdging(bool edging) = 0;

    /// Flipped puts the file's top row at row height - 1. A transparent colour forces an alpha channel.
    virtual std::shared_ptr<PixelBuffer> loadImage(std::istream& in, bool flipped, bool forceAlpha,
                                                   const TransparentColor& transparent) = 0;

    std::shared_ptr<PixelBuffer> loadImage(std::istream& in) {
        return loadImage(in, flippedByDefault(), false, std::nullopt);
    }
    std::shared_ptr<PixelBuffer> loadImage(std::istream& in, bool flipped, const TransparentColor& transparent) {
        return loadImage(in, flipped, false, transparent);
    }

protected:
    /// The flip the one-argument loadImage uses; it differs between decoders.
    virtual bool flippedByDefault() const = 0;
};

}  // namespace tavix
