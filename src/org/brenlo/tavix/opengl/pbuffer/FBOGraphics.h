#pragma once
// A context that draws into an image through an OpenGL frame-buffer object with the image's texture
// as its colour target. Building it gives the image a new texture holding the old picture.
#include <cstdint>

#include "org/brenlo/tavix/opengl/pbuffer/OffscreenGraphics.h"

namespace tavix {

class FBOGraphics : public OffscreenGraphics {
public:
    /// Fails when the context offers no frame-buffer objects, and with "Failed to create new texture for FBO".
    explicit FBOGraphics(Image& image);

    /// Deletes the frame buffer; the texture stays with the image, and the context refuses to draw again.
    void destroy() override;

protected:
    void disable() override;
    void enable() override;

private:
    void init();
    void bind();
    void unbind();
    void completeCheck();
    void deleteFramebuffer();

    std::uint32_t FBO = 0;
    bool valid = true;
};

}  // namespace tavix
