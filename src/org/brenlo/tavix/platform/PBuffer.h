#pragma once
// An off-screen OpenGL surface made by the platform, with its own context that shares objects (textures)
// with the display's context. Released by Platform::destroyPbuffer or when the last holder lets go.
namespace tavix {

class PBuffer {
public:
    virtual ~PBuffer() = default;
};

}  // namespace tavix
