#pragma once
// Full-screen pictures drawn one to one at whole pixels, as the zone backgrounds draw theirs. Blending an
// opaque picture only makes the software rasterizer read every pixel beneath it, and with texel centres on
// pixel centres linear filtering gives exactly the nearest texel: drawn without blending and with the nearest
// texel, an opaque picture gives the same pixels for much less work. Whether a picture is opaque is read
// from its alpha once and kept for the process.
#include "org/brenlo/tavix/Image.h"

namespace kx {

class OpaquePicture {
public:
    /// Draws the picture at (x, y), whole pixels, not scaled: the cheap way when it and its alpha are opaque,
    /// else as usual. Blending and the texture's filter are as they were afterwards.
    static void draw(tavix::Image& picture, float x, float y);
    /// Every pixel of the picture has alpha 255 (a texture without alpha counts); the first call for a
    /// picture reads the alpha of its texture back.
    static bool opaque(tavix::Image& picture);
};

}  // namespace kx
