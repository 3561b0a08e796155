/*
 * Holds one OpenGL texture id together with the picture and texture sizes and the fraction of the
 * texture the picture covers. The static lastBind pointer is shared by every instance and lets
 * bind skip the GL calls when that texture is already current. Because unbind and bindNone reset
 * that pointer, code that binds textures some other way must call one of them. The release method
 * deletes the GL texture, by itself or through an owned TextureName, and clears the loader's cache
 * entry.
 */
#include "org/brenlo/tavix/opengl/TextureImpl.h"

#include <cstddef>

#include "org/brenlo/tavix/opengl/InternalTextureLoader.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"

namespace tavix {

TextureImpl* TextureImpl::lastBind = nullptr;

SGL& TextureImpl::GL() {
    return Renderer::current();
}

TextureImpl::TextureImpl() = default;

TextureImpl::TextureImpl(std::string ref, int target, int textureID)
    : target(target), textureID(textureID), ref(std::move(ref)) {
    lastBind = this;
}

TextureImpl::TextureImpl(std::string ref, int target, TextureName name)
    : TextureImpl(std::move(ref), target, name.get()) {
    owned = std::move(name);
}

TextureImpl::~TextureImpl() {
    // This keeps lastBind from pointing at a destroyed object.
    if (lastBind == this) lastBind = nullptr;
}

void TextureImpl::bind() {
    if (lastBind == this) return;
    lastBind = this;
    GL().glEnable(SGL::GL_TEXTURE_2D);
    GL().glBindTexture(target, textureID);
}

void TextureImpl::bindNone() {
    lastBind = nullptr;
    GL().glDisable(SGL::GL_TEXTURE_2D);
}

void TextureImpl::unbind() { lastBind = nullptr; }

TextureImpl* TextureImpl::getLastBind() { return lastBind; }

float TextureImpl::getHeight() { return heightRatio; }
float TextureImpl::getWidth() { return widthRatio; }
int TextureImpl::getImageHeight() { return height; }
int TextureImpl::getImageWidth() { return width; }
int TextureImpl::getTextureHeight() { return texHeight; }
int TextureImpl::getTextureWidth() { return texWidth; }
int TextureImpl::getTextureID() { return textureID; }
std::string TextureImpl::getTextureRef() { return ref; }
bool TextureImpl::hasAlpha() { return alpha; }

std::vector<std::uint8_t> TextureImpl::getTextureData() {
    int bytesPerPixel = alpha ? 4 : 3;
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(texWidth) * texHeight * bytesPerPixel);
    // glGetTexImage reads whatever texture is bound, so binding comes first. The read targets
    // GL_TEXTURE_2D whatever target was given. A 4 by 2 RGBA texture yields 32 bytes.
    bind();
    // Rows of 2 RGB pixels are 6 bytes: without this OpenGL would pad them to 8.
    GL().glPixelStorei(SGL::GL_PACK_ALIGNMENT, 1);
    GL().glGetTexImage(SGL::GL_TEXTURE_2D, 0, alpha ? SGL::GL_RGBA : SGL::GL_RGB, SGL::GL_UNSIGNED_BYTE,
                       buffer.data());
    return buffer;
}

void TextureImpl::release() {
    // A texture this object owns is deleted through TextureName, which skips the delete when its
    // context is gone. Any other id is deleted directly.
    if (owned.get() != 0 && owned.get() == textureID) {
        owned.reset();
    } else {
        const int ids[] = {textureID};
        GL().glDeleteTextures(ids);
    }
    if (lastBind == this) bindNone();
    // The entry is cleared under the same key it was cached by, which is the cache name when one
    // was set and otherwise the reference.
    InternalTextureLoader::get().clear(cacheName.empty() ? ref : cacheName);
}

// Returns size zeroed ints.
std::vector<int> TextureImpl::createIntBuffer(int size) { return std::vector<int>(static_cast<std::size_t>(size)); }

void TextureImpl::setAlpha(bool alpha) { this->alpha = alpha; }
void TextureImpl::setCacheName(const std::string& cacheName) { this->cacheName = cacheName; }
void TextureImpl::setTextureID(int textureID) { this->textureID = textureID; }

void TextureImpl::setHeight(int height) {
    this->height = height;
    setHeightRatio();
}

void TextureImpl::setWidth(int width) {
    this->width = width;
    setWidthRatio();
}

void TextureImpl::setTextureHeight(int texHeight) {
    this->texHeight = texHeight;
    setHeightRatio();
}

void TextureImpl::setTextureWidth(int texWidth) {
    this->texWidth = texWidth;
    setWidthRatio();
}

void TextureImpl::setHeightRatio() {
    // Until a texture height is set, the ratio keeps its old value. Every setter recomputes, so
    // the order of the calls does not matter. For example, a height of 100 in 128 rows gives
    // 0.78125.
    if (texHeight != 0) heightRatio = static_cast<float>(height) / static_cast<float>(texHeight);
}

void TextureImpl::setWidthRatio() {
    if (texWidth != 0) widthRatio = static_cast<float>(width) / static_cast<float>(texWidth);
}

}  // namespace tavix
