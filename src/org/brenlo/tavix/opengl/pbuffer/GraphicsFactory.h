#pragma once
// Hands out one drawing context per image, choosing frame-buffer objects or pbuffers from what OpenGL
// and the platform offer. Everything runs on the thread that owns the OpenGL context.
#include <map>
#include <memory>

namespace tavix {

class Graphics;
class Image;
class Texture;

class GraphicsFactory {
public:
    /// The context stored under the image's texture, created on first use and then stored under the
    /// texture the image has after the creation.
    static std::shared_ptr<Graphics> getGraphicsForImage(Image& image);
    /// Removes the context of the image's texture and destroys it; a context still current is released first.
    static void releaseGraphicsForImage(Image& image);
    /// As releaseGraphicsForImage, but only when the image is the one its context draws into (a copy or
    /// sub-image going away leaves the context alone).
    static void releaseGraphicsOwnedBy(Image& image);
    static void setUseFBO(bool useFBO) { fbo = useFBO; }
    static bool usingFBO() { return fbo; }
    static bool usingPBuffer() { return !fbo && pbuffer; }

private:
    static void init();
    static std::shared_ptr<Graphics> createGraphics(Image& image);
    static std::map<const Texture*, std::shared_ptr<Graphics>>& graphics();

    static bool fbo;
    static bool pbuffer;
    static bool pbufferRT;
};

}  // namespace tavix
