/*
 * Decides whether a picture is wholly opaque and, if so, draws it with blending off and nearest
 * filtering, then puts blending and the picture's own filter back. opaque answers at once for an
 * unflipped texture without alpha; otherwise it reads the alpha of the picture's region back once
 * through PictureAlpha and keeps the answer per key for the rest of the process.
 */
#include "kx/games/effects/OpaquePicture.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "kx/games/effects/PictureAlpha.h"
#include "org/brenlo/tavix/opengl/Texture.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "org/brenlo/tavix/opengl/renderer/SGL.h"

namespace kx {

using tavix::SGL;

bool OpaquePicture::opaque(tavix::Image& picture) {
    auto texture = picture.getTexture();
    // Negative texture sizes mark a flipped picture, which falls through to the keyed check.
    if (texture && !texture->hasAlpha() && picture.getTextureWidth() >= 0 && picture.getTextureHeight() >= 0)
        return true;
    auto key = PictureAlpha::keyOf(picture);
    // No key, as for a flipped picture or one reaching outside its texture, counts as not opaque.
    if (!key) return false;
    // One cache for every call, keyed by texture and region, so atlas sprites are judged one by
    // one.
    static std::map<PictureAlpha::Key, bool> known;
    if (auto found = known.find(*key); found != known.end()) return found->second;
    PictureAlpha a = PictureAlpha::read(picture);
    bool all = true;
    // Stops at the first row holding any byte below 255.
    for (int y = a.y0; all && y < a.y0 + a.h; ++y) {
        // The row starts at y times stride plus x0 in the whole texture's alpha.
        auto row = a.alpha.begin() + std::ptrdiff_t(std::size_t(y) * std::size_t(a.stride) + std::size_t(a.x0));
        all = std::all_of(row, row + a.w, [](std::uint8_t alpha) { return alpha == 255; });
    }
    // emplace hands back the stored answer, which is the one just computed.
    return known.emplace(*key, all).first->second;
}

void OpaquePicture::draw(tavix::Image& picture, float x, float y) {
    // The game draws in the normal blend mode, where an opaque source replaces what lies beneath.
    if (picture.getAlpha() != 1.0f || !opaque(picture)) {
        picture.draw(x, y);
        return;
    }
    SGL& gl = tavix::Renderer::current();
    // Bound first, since the filter parameters apply to the bound texture.
    picture.getTexture()->bind();
    gl.glTexParameteri(SGL::GL_TEXTURE_2D, SGL::GL_TEXTURE_MIN_FILTER, SGL::GL_NEAREST);
    gl.glTexParameteri(SGL::GL_TEXTURE_2D, SGL::GL_TEXTURE_MAG_FILTER, SGL::GL_NEAREST);
    gl.glDisable(SGL::GL_BLEND);
    picture.draw(x, y);
    gl.glEnable(SGL::GL_BLEND);
    // Bound again so the restored filter lands on this texture.
    picture.getTexture()->bind();
    gl.glTexParameteri(SGL::GL_TEXTURE_2D, SGL::GL_TEXTURE_MIN_FILTER, picture.getFilter());
    gl.glTexParameteri(SGL::GL_TEXTURE_2D, SGL::GL_TEXTURE_MAG_FILTER, picture.getFilter());
}

}  // namespace kx
