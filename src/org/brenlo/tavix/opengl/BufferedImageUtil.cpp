/*
 * Turns in-memory RGBA pictures into new OpenGL textures and copies areas of a picture within
 * itself. getTexture checks that the picture holds enough bytes and converts it through
 * ImageIOImageData. It then creates and binds a texture, sets its filters and wrap mode for 2D
 * targets, and uploads the converted pixels. copyArea clips the area to the picture, buffers it,
 * and writes each pixel straight or blended by alpha.
 */
#include "org/brenlo/tavix/opengl/BufferedImageUtil.h"

#include <algorithm>
#include <vector>

#include "org/brenlo/tavix/opengl/ImageIOImageData.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "org/brenlo/tavix/opengl/renderer/SGL.h"
#include "org/brenlo/tavix/util/IOException.h"

namespace tavix {

std::shared_ptr<TextureImpl> BufferedImageUtil::getTexture(const std::string& name, const Picture& picture) {
    // Uses linear filtering for both minifying and magnifying.
    return getTexture(name, picture, SGL::GL_LINEAR);
}

std::shared_ptr<TextureImpl> BufferedImageUtil::getTexture(const std::string& name, const Picture& picture,
                                                           int filter) {
    return getTexture(name, picture, SGL::GL_TEXTURE_2D, SGL::GL_RGBA8, filter, filter);
}

std::shared_ptr<TextureImpl> BufferedImageUtil::getTexture(const std::string& name, const Picture& picture,
                                                           int target, int dstPixelFormat, int minFilter,
                                                           int magFilter) {
    // Negative sizes count as zero, and the product is computed in size_t rather than int. For
    // example, a 2 by 3 picture needs at least 24 bytes.
    if (picture.rgba.size() < std::size_t(std::max(picture.width, 0)) * std::size_t(std::max(picture.height, 0)) * 4) {
        throw IOException("The picture holds fewer bytes than its size needs");
    }
    ImageIOImageData data;
    data.configureEdging(false);
    std::shared_ptr<PixelBuffer> pixels =
        data.convert(picture.rgba.data(), picture.width, picture.height, picture.hasAlpha, false, false, std::nullopt);

    SGL& gl = Renderer::current();
    int id = 0;
    // A fresh name is generated for every call. Textures are never shared or looked up by name
    // here.
    gl.glGenTextures({&id, 1});
    auto texture = std::make_shared<TextureImpl>(name, target, id);
    gl.glEnable(SGL::GL_TEXTURE_2D);
    gl.glBindTexture(target, id);
    texture->setWidth(picture.width);
    texture->setHeight(picture.height);
    int srcPixelFormat = picture.hasAlpha ? SGL::GL_RGBA : SGL::GL_RGB;
    // The texture's size comes from the converted data and is set apart from the picture's own
    // width and height.
    texture->setTextureWidth(data.getTexWidth());
    texture->setTextureHeight(data.getTexHeight());
    texture->setAlpha(data.getDepth() == 32);
    // Filters and wrap mode are only set for a 2D target. Other targets keep their defaults.
    if (target == SGL::GL_TEXTURE_2D) {
        gl.glTexParameteri(SGL::GL_TEXTURE_2D, SGL::GL_TEXTURE_MIN_FILTER, minFilter);
        gl.glTexParameteri(SGL::GL_TEXTURE_2D, SGL::GL_TEXTURE_MAG_FILTER, magFilter);
        // Uses mirror-clamp-to-edge when the renderer supports it, and plain clamp otherwise.
        int wrap = gl.canTextureMirrorClamp() ? SGL::GL_MIRROR_CLAMP_TO_EDGE_EXT : SGL::GL_CLAMP;
        gl.glTexParameteri(SGL::GL_TEXTURE_2D, SGL::GL_TEXTURE_WRAP_S, wrap);
        gl.glTexParameteri(SGL::GL_TEXTURE_2D, SGL::GL_TEXTURE_WRAP_T, wrap);
    }
    // RGB rows are not padded to four bytes.
    gl.glPixelStorei(SGL::GL_UNPACK_ALIGNMENT, 1);
    gl.glTexImage2D(target, 0, dstPixelFormat, data.getTexWidth(), data.getTexHeight(), 0, srcPixelFormat,
                    SGL::GL_UNSIGNED_BYTE, pixels->data());
    return texture;
}

void BufferedImageUtil::copyArea(Picture& picture, int x, int y, int width, int height, int dx, int dy) {
    // The area inside the picture, read into a temporary first: source and target may overlap.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // Example: a picture 10 wide with x = -2 and width 5 gives x0 = 0 and x1 = 3, so 3 columns are
    // copied. An area wholly outside the picture returns below.
    int x1 = std::min(x + width, picture.width), y1 = std::min(y + height, picture.height);
    if (x1 <= x0 || y1 <= y0) return;
    int w = x1 - x0, h = y1 - y0;
    std::vector<std::uint8_t> area(std::size_t(w) * std::size_t(h) * 4);
    for (int row = 0; row < h; row++) {
        // Each row of the clipped area is read as w consecutive 4-byte pixels.
        std::copy_n(picture.pixel(x0, y0 + row), std::size_t(w) * 4, area.data() + std::size_t(row) * w * 4);
    }
    for (int row = 0; row < h; row++) {
        int ty = y0 + row + dy;
        // Target rows and columns that fall outside the picture are skipped one by one, so a
        // partly shifted area still lands in part.
        if (ty < 0 || ty >= picture.height) continue;
        for (int col = 0; col < w; col++) {
            int tx = x0 + col + dx;
            if (tx < 0 || tx >= picture.width) continue;
            const std::uint8_t* s = area.data() + (std::size_t(row) * w + col) * 4;
            std::uint8_t* d = picture.pixel(tx, ty);
            // A picture without alpha, or an opaque source pixel, is copied as is, alpha byte
            // included.
            if (!picture.hasAlpha || s[3] == 255) {
                std::copy_n(s, 4, d);
                continue;
            }
            // Source over destination, straight alpha.
            float sa = s[3] / 255.0f, da = d[3] / 255.0f;
            float outA = sa + da * (1 - sa);
            for (int c = 0; c < 3; c++) {
                // Example: a half-transparent source (sa = 0.5) over an opaque pixel gives outA =
                // 1 and value = 0.5·s + 0.5·d. When both are fully transparent, outA is 0 and the
                // colour becomes 0.
                float value = outA > 0 ? (s[c] * sa + d[c] * da * (1 - sa)) / outA : 0;
                // Adding 0.5 before the cast rounds to nearest, and the clamp keeps the byte in 0
                // to 255.
                d[c] = static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f));
            }
            d[3] = static_cast<std::uint8_t>(std::clamp(outA * 255 + 0.5f, 0.0f, 255.0f));
        }
    }
}

}  // namespace tavix
