#pragma once
// What the display's framebuffer is asked to hold.
namespace tavix {

class PBuffer;

struct PixelFormat {
    int alphaBits = 0;
    int depthBits = 0;
    int stencilBits = 0;
    int samples = 0;
    /// Ask for nothing in particular: the platform's own default format.
    bool platformDefault = false;
    /// The pbuffer whose context the display's context shares objects with, or none.
    PBuffer* sharedWith = nullptr;

    static PixelFormat defaults() {
        PixelFormat f;
        f.platformDefault = true;
        return f;
    }
};

}  // namespace tavix
