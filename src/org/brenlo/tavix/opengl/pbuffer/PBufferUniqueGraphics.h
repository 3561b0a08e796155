#pragma once
// A context that draws into an image through a platform pbuffer whose contents are copied into the
// image's texture each time drawing ends.
#include <memory>

#include "org/brenlo/tavix/opengl/pbuffer/OffscreenGraphics.h"
#include "org/brenlo/tavix/platform/PBuffer.h"

namespace tavix {

class Platform;

class PBufferUniqueGraphics : public OffscreenGraphics {
public:
    /// Fails without pbuffer support, and with "Failed to create PBuffer for dynamic image. OpenGL driver failure?".
    explicit PBufferUniqueGraphics(Image& image);

    void destroy() override;

protected:
    void disable() override;
    void enable() override;

private:
    void init();

    std::shared_ptr<Platform> platform;
    std::shared_ptr<PBuffer> pbuffer;
};

}  // namespace tavix
