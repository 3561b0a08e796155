#pragma once
// An OpenGL texture holding one picture in its top-left corner.
#include <cstdint>
#include <string>
#include <vector>

namespace tavix {

class Texture {
public:
    virtual ~Texture() = default;

    virtual void bind() = 0;
    /// The part of the texture's height the picture covers (0 to 1).
    virtual float getHeight() = 0;
    virtual int getImageHeight() = 0;
    virtual int getImageWidth() = 0;
    /// The whole texture's pixels read back from OpenGL: RGBA or RGB rows, top row first, no padding.
    virtual std::vector<std::uint8_t> getTextureData() = 0;
    virtual int getTextureHeight() = 0;
    virtual int getTextureID() = 0;
    virtual std::string getTextureRef() = 0;
    virtual int getTextureWidth() = 0;
    /// The part of the texture's width the picture covers (0 to 1).
    virtual float getWidth() = 0;
    virtual bool hasAlpha() = 0;
    /// Deletes the OpenGL texture and makes the cache forget it.
    virtual void release() = 0;
};

}  // namespace tavix
