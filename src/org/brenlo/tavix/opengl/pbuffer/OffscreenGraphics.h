#pragma once
// What the three kinds of image context share: the image drawn into, the y-up projection over the
// texture's pixels and the OpenGL set-up each runs when it becomes current.
#include <functional>
#include <memory>

#include "org/brenlo/tavix/Graphics.h"

namespace tavix {

class Image;
class PBuffer;
class Platform;

class OffscreenGraphics : public Graphics {
public:
    /// Releases this context when it is current, then makes the image read its pixels again.
    void flush() override;
    /// The image drawn into.
    Image& getImage() const { return image; }

protected:
    static constexpr const char* NO_PBUFFERS =
        "Your OpenGL card does not support PBuffers and hence can't handle the dynamic images required for this "
        "application.";
    static constexpr const char* PBUFFER_FAILED = "Failed to create PBuffer for dynamic image. OpenGL driver failure?";

    /// A surface of the image's texture size; a context that gives the image a new texture sets it again.
    explicit OffscreenGraphics(Image& image);

    virtual void enterOrtho();
    virtual void initGL();
    bool rowsFromTop() const override { return true; }
    /// The surface is the texture's full power-of-two size.
    void setSurface(int textureWidth, int textureHeight);

    // The pbuffer contexts' common steps.
    /// Enters the safe block and makes the pbuffer current, made again by rebuild() first when the platform
    /// lost its contents. A failure leaves the block again and raises "Failed to recreate the PBuffer"
    /// (a run-time error); with logCause the failure itself is logged as well.
    static void enterPbuffer(Platform& platform, const std::shared_ptr<PBuffer>& pbuffer,
                             const std::function<void()>& rebuild, bool logCause);
    /// Back to the display's context (a failure is only logged), then out of the safe block.
    static void leavePbuffer(Platform& platform);
    static void destroyPbuffer(Platform& platform, std::shared_ptr<PBuffer>& pbuffer);

    Image& image;
};

}  // namespace tavix
