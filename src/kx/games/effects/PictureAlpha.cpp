/*
 * Locates a picture inside its texture and reads back that texture's alpha. placed turns the
 * picture's fractional texture offset into texel coordinates; keyOf rejects pictures without an
 * alpha texture, flipped ones and ones reaching outside the texture, and names the rest by texture
 * reference and region; read fetches level 0's alpha as one byte per texel.
 */
#include "kx/games/effects/PictureAlpha.h"

#include "org/brenlo/tavix/opengl/Texture.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "org/brenlo/tavix/opengl/renderer/SGL.h"

namespace kx {

namespace {

struct Placed {
    int x0, y0, w, h, texWidth, texHeight;
};

Placed placed(tavix::Image& picture, tavix::Texture& texture) {
    const int texWidth = texture.getTextureWidth(), texHeight = texture.getTextureHeight();
    // Offsets are fractions of the texture size, truncated: offset 0.25 in a 512-wide texture
    // gives x0 = 128.
    return {int(picture.getTextureOffsetX() * float(texWidth)), int(picture.getTextureOffsetY() * float(texHeight)),
            picture.getWidth(), picture.getHeight(), texWidth, texHeight};
}

}  // namespace

std::optional<PictureAlpha::Key> PictureAlpha::keyOf(tavix::Image& picture) {
    auto texture = picture.getTexture();
    if (!texture || !texture->hasAlpha() || picture.getTextureWidth() < 0 || picture.getTextureHeight() < 0)
        return std::nullopt;
    Placed p = placed(picture, *texture);
    // The region must lie inside the texture so that the row indexing done on read's buffer stays
    // in bounds.
    if (p.x0 < 0 || p.y0 < 0 || p.x0 + p.w > p.texWidth || p.y0 + p.h > p.texHeight) return std::nullopt;
    return Key{texture->getTextureRef(), p.x0, p.y0, p.w, p.h};
}

PictureAlpha PictureAlpha::read(tavix::Image& picture) {
    auto texture = picture.getTexture();
    Placed p = placed(picture, *texture);
    // The buffer holds the whole texture, so its stride is the texture width.
    PictureAlpha a{p.x0, p.y0, p.w, p.h, p.texWidth, std::vector<std::uint8_t>(std::size_t(p.texWidth) * std::size_t(p.texHeight))};
    texture->bind();
    tavix::SGL& gl = tavix::Renderer::current();
    // Alignment 1 packs the rows with no padding, matching a stride of texWidth; with 4, a width
    // that is not a multiple of 4 would get padded rows.
    gl.glPixelStorei(tavix::SGL::GL_PACK_ALIGNMENT, 1);
    // Reads the bound texture, which is why it is bound above.
    gl.glGetTexImage(tavix::SGL::GL_TEXTURE_2D, 0, tavix::SGL::GL_ALPHA, tavix::SGL::GL_UNSIGNED_BYTE, a.alpha.data());
    return a;
}

}  // namespace kx
