#pragma once
// Tries several decoders on the same data in order and keeps the first that succeeds.
#include <memory>
#include <vector>

#include "org/brenlo/tavix/opengl/LoadableImageData.h"

namespace tavix {

class CompositeImageData : public LoadableImageData {
public:
    using LoadableImageData::loadImage;

    void add(std::unique_ptr<LoadableImageData> source);
    const std::vector<std::unique_ptr<LoadableImageData>>& getSources() const { return sources; }

    /// Forwarded to every source.
    void configureEdging(bool edging) override;
    /// Reads the whole stream once; each failing source is logged as a warning and the next gets the same
    /// bytes. Fails with a CompositeIOException when none succeeds.
    std::shared_ptr<PixelBuffer> loadImage(std::istream& in, bool flipped, bool forceAlpha,
                                           const TransparentColor& transparent) override;

    // These ask the source that succeeded and fail while there is none.
    int getDepth() const override;
    int getWidth() const override;
    int getHeight() const override;
    int getTexWidth() const override;
    int getTexHeight() const override;
    std::shared_ptr<PixelBuffer> getImageBufferData() override;

protected:
    bool flippedByDefault() const override { return false; }

private:
    const LoadableImageData& current() const;

    std::vector<std::unique_ptr<LoadableImageData>> sources;
    LoadableImageData* picked = nullptr;
};

}  // namespace tavix
