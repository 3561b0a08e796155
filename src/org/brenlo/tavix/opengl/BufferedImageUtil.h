#pragma once
// Textures from in-memory pictures, and copying an area of a picture within itself.
#include <memory>
#include <string>

#include "org/brenlo/tavix/opengl/Picture.h"
#include "org/brenlo/tavix/opengl/TextureImpl.h"

namespace tavix {

class BufferedImageUtil {
public:
    /// Linear filtering both ways.
    static std::shared_ptr<TextureImpl> getTexture(const std::string& name, const Picture& picture);
    static std::shared_ptr<TextureImpl> getTexture(const std::string& name, const Picture& picture, int filter);
    /// A new texture, not cached; fails with IOException for a picture of no size or too large.
    static std::shared_ptr<TextureImpl> getTexture(const std::string& name, const Picture& picture, int target,
                                                   int dstPixelFormat, int minFilter, int magFilter);
    /// Draws the area (x, y, width, height) over the picture at (x + dx, y + dy), alpha-blended and clipped
    /// to the picture; the area is read before anything is written.
    static void copyArea(Picture& picture, int x, int y, int width, int height, int dx, int dy);
};

}  // namespace tavix
