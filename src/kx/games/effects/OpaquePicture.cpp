#include "kx/games/effects/OpaquePicture.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "org/brenlo/tavix/opengl/Texture.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "org/brenlo/tavix/opengl/renderer/SGL.h"

namespace kx {

using tavix::SGL;

bool OpaquePicture::opaque(tavix::Image& picture) {
    auto texture = picture.getTexture();
    if (!texture || picture.getTextureWidth() < 0 || picture.getTextureHeight() < 0) return false;
    if (!texture->hasAlpha()) return true;
    const int texWidth = texture->getTextureWidth(), texHeight = texture->getTextureHeight();
    const int x0 = int(picture.getTextureOffsetX() * float(texWidth));
    const int y0 = int(picture.getTextureOffsetY() * float(texHeight));
    const int w = picture.getWidth(), h = picture.getHeight();
    static std::map<std::tuple<std::string, int, int, int, int>, bool> known;
    auto key = std::make_tuple(texture->getTextureRef(), x0, y0, w, h);
    if (auto found = known.find(key); found != known.end()) return found->second;
    bool all = false;
    if (x0 >= 0 && y0 >= 0 && x0 + w <= texWidth && y0 + h <= texHeight) {
        std::vector<std::uint8_t> alpha(std::size_t(texWidth) * std::size_t(texHeight));
        texture->bind();
        SGL& gl = tavix::Renderer::current();
        gl.glPixelStorei(SGL::GL_PACK_ALIGNMENT, 1);
        gl.glGetTexImage(SGL::GL_TEXTURE_2D, 0, SGL::GL_ALPHA, SGL::GL_UNSIGNED_BYTE, alpha.data());
        all = true;
        for (int y = y0; all && y < y0 + h; ++y) {
            auto row = alpha.begin() + std::ptrdiff_t(std::size_t(y) * std::size_t(texWidth) + std::size_t(x0));
            all = std::all_of(row, row + w, [](std::uint8_t a) { return a == 255; });
        }
    }
    return known.emplace(key, all).first->second;
}

void OpaquePicture::draw(tavix::Image& picture, float x, float y) {
    // The game draws in the normal blend mode, where an opaque source replaces what lies beneath.
    if (picture.getAlpha() != 1.0f || !opaque(picture)) {
        picture.draw(x, y);
        return;
    }
    SGL& gl = tavix::Renderer::current();
    picture.getTexture()->bind();
    gl.glTexParameteri(SGL::GL_TEXTURE_2D, SGL::GL_TEXTURE_MIN_FILTER, SGL::GL_NEAREST);
    gl.glTexParameteri(SGL::GL_TEXTURE_2D, SGL::GL_TEXTURE_MAG_FILTER, SGL::GL_NEAREST);
    gl.glDisable(SGL::GL_BLEND);
    picture.draw(x, y);
    gl.glEnable(SGL::GL_BLEND);
    picture.getTexture()->bind();
    gl.glTexParameteri(SGL::GL_TEXTURE_2D, SGL::GL_TEXTURE_MIN_FILTER, picture.getFilter());
    gl.glTexParameteri(SGL::GL_TEXTURE_2D, SGL::GL_TEXTURE_MAG_FILTER, picture.getFilter());
}

}  // namespace kx
