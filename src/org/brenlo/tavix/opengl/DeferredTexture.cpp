#include "org/brenlo/tavix/opengl/DeferredTexture.h"

#include <stdexcept>

#include "org/brenlo/tavix/opengl/ByteStream.h"
#include "org/brenlo/tavix/opengl/InternalTextureLoader.h"
#include "org/brenlo/tavix/util/IOException.h"
#include "org/brenlo/tavix/util/LoadingList.h"

namespace tavix {

std::shared_ptr<DeferredTexture> DeferredTexture::create(std::string resourceName,
                                                         std::optional<std::vector<std::uint8_t>> bytes,
                                                         bool flipped, int filter, TransparentColor trans) {
    auto texture = std::make_shared<DeferredTexture>(std::move(resourceName), std::move(bytes), flipped, filter,
                                                     std::move(trans));
    LoadingList::get()->add(texture);
    return texture;
}

DeferredTexture::DeferredTexture(std::string resourceName, std::optional<std::vector<std::uint8_t>> bytes,
                                 bool flipped, int filter, TransparentColor trans)
    : in(std::move(bytes)), resourceName(std::move(resourceName)), flipped(flipped), filter(filter),
      trans(std::move(trans)) {}

void DeferredTexture::load() {
    InternalTextureLoader& loader = InternalTextureLoader::get();
    bool before = loader.isDeferredLoading();
    loader.setDeferredLoading(false);
    try {
        if (in) {
            ByteStream stream(in->data(), in->size());
            target = loader.getTexture(stream, resourceName, flipped, filter, trans);
        } else {
            target = loader.getTexture(resourceName, flipped, filter, trans);
        }
    } catch (...) {
        loader.setDeferredLoading(before);
        throw;
    }
    loader.setDeferredLoading(before);
}

std::string DeferredTexture::getDescription() const { return resourceName; }

TextureImpl& DeferredTexture::real() {
    if (!target) {
        try {
            load();
        } catch (const IOException&) {
            throw std::runtime_error("Attempt to use deferred texture before loading and resource not found: " +
                                     resourceName);
        }
        LoadingList::get()->remove(this);
    }
    return *target;
}

void DeferredTexture::bind() { real().bind(); }
float DeferredTexture::getHeight() { return real().getHeight(); }
int DeferredTexture::getImageHeight() { return real().getImageHeight(); }
int DeferredTexture::getImageWidth() { return real().getImageWidth(); }
std::vector<std::uint8_t> DeferredTexture::getTextureData() { return real().getTextureData(); }
int DeferredTexture::getTextureHeight() { return real().getTextureHeight(); }
int DeferredTexture::getTextureID() { return real().getTextureID(); }
std::string DeferredTexture::getTextureRef() { return real().getTextureRef(); }
int DeferredTexture::getTextureWidth() { return real().getTextureWidth(); }
float DeferredTexture::getWidth() { return real().getWidth(); }
bool DeferredTexture::hasAlpha() { return real().hasAlpha(); }
void DeferredTexture::release() { real().release(); }
void DeferredTexture::setAlpha(bool alpha) { real().setAlpha(alpha); }
void DeferredTexture::setHeight(int height) { real().setHeight(height); }
void DeferredTexture::setTextureHeight(int texHeight) { real().setTextureHeight(texHeight); }
void DeferredTexture::setTextureID(int textureID) { real().setTextureID(textureID); }
void DeferredTexture::setTextureWidth(int texWidth) { real().setTextureWidth(texWidth); }
void DeferredTexture::setWidth(int width) { real().setWidth(width); }

}  // namespace tavix
