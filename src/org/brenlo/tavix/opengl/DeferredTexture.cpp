/*
 * Holds off reading a texture until something needs it. create registers the object in the loading
 * list, and real() loads on first use; after that every texture call is forwarded to the texture
 * the loader returns. Loading goes through InternalTextureLoader with its deferred mode briefly
 * off, reading the kept bytes or reopening the named resource. Until then, PNG sizes are answered
 * from the file's header, and unload lets the next use read the picture again.
 */
#include "org/brenlo/tavix/opengl/DeferredTexture.h"

#include <algorithm>
#include <array>
#include <istream>

#include "org/brenlo/tavix/opengl/ByteStream.h"
#include "org/brenlo/tavix/opengl/ImageDataFactory.h"
#include "org/brenlo/tavix/opengl/InternalTextureLoader.h"
#include "org/brenlo/tavix/util/IOException.h"
#include "org/brenlo/tavix/util/LoadingList.h"
#include "org/brenlo/tavix/util/ResourceException.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"

namespace tavix {

namespace {

// The signature, the IHDR chunk's length and type, its width and height (big-endian): 24 bytes.
constexpr std::size_t HEADER_BYTES = 24;

// None unless at least HEADER_BYTES are present and the first 16 match start; width and height are
// the big-endian words at offsets 16 and 20, so bytes 00 00 01 00 there give 256.
std::optional<std::pair<int, int>> pngSize(const std::uint8_t* b, std::size_t n) {
    static constexpr std::array<std::uint8_t, 16> start{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                                       0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    if (n < HEADER_BYTES || !std::equal(start.begin(), start.end(), b)) return std::nullopt;
    auto word = [b](std::size_t at) {
        return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 |
               std::uint32_t(b[at + 3]);
    };
    std::uint32_t w = word(16), h = word(20);
    // The decoder refuses what does not fit an int; leave such a picture to it.
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return std::nullopt;
    return std::pair<int, int>(int(w), int(h));
}

}  // namespace

std::shared_ptr<DeferredTexture> DeferredTexture::create(std::string resourceName,
                                                         std::optional<std::vector<std::uint8_t>> bytes,
                                                         bool flipped, int filter, TransparentColor trans) {
    // The loading list gets the same object the caller receives, so a load through either is seen
    // by both.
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
    // Deferred mode is off so the loader decodes and uploads now instead of returning yet another
    // deferred texture; the earlier mode is restored on both the failing and the normal path.
    loader.setDeferredLoading(false);
    try {
        if (in) {
            ByteStream stream(in->data(), in->size());
            // Kept bytes are read through a stream over them and stay here, so a later unload and
            // reload reads them again.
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

void DeferredTexture::unload() {
    if (!target) return;
    // Drops every cache entry holding this texture, so the next load decodes afresh instead of
    // finding it cached.
    InternalTextureLoader::get().forget(target);
    target.reset();
}

TextureImpl& DeferredTexture::real() {
    if (!target) {
        try {
            // Only an IOException becomes a ResourceException, with the original as its cause; any
            // other failure passes unchanged, and in both cases the texture stays unloaded and in
            // the loading list.
            load();
        } catch (const IOException&) {
            throw ResourceException(
                "Attempt to use deferred texture before loading and resource not found: " + resourceName,
                std::current_exception());
        }
        // Removed only after a successful load, so the loading list will not load it a second
        // time.
        LoadingList::get()->remove(this);
    }
    return *target;
}

const std::optional<std::pair<int, int>>& DeferredTexture::headerSize() {
    if (header) return *header;
    // The outer optional marks the header as looked at; emplacing none first means a non-PNG name,
    // a short read or a failure is remembered and never retried.
    header.emplace();
    if (!ImageDataFactory::isPng(resourceName)) return *header;
    if (in) {
        *header = pngSize(in->data(), in->size());
        return *header;
    }
    try {
        std::unique_ptr<std::istream> stream = ResourceLoader::getResourceAsStream(resourceName);
        std::array<std::uint8_t, HEADER_BYTES> bytes{};
        // Reads at most HEADER_BYTES; gcount gives how many arrived, so a shorter file yields
        // none.
        stream->read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
        *header = pngSize(bytes.data(), std::size_t(stream->gcount()));
    } catch (const std::exception&) {
        // The real load reports the failure.
    }
    return *header;
}

// This and every forwarder without a header check loads the real texture on its first call.
void DeferredTexture::bind() { real().bind(); }
float DeferredTexture::getHeight() {
    // If the texture is loaded or there is no header size, the real texture answers. Otherwise the
    // result is the share of the power-of-two texture the picture fills: a height of 100 in 128
    // rows gives 0.78125.
    if (target || !headerSize()) return real().getHeight();
    return float(headerSize()->second) / float(PixelBuffer::get2Fold(headerSize()->second));
}
int DeferredTexture::getImageHeight() {
    if (target || !headerSize()) return real().getImageHeight();
    return headerSize()->second;
}
int DeferredTexture::getImageWidth() {
    if (target || !headerSize()) return real().getImageWidth();
    return headerSize()->first;
}
std::vector<std::uint8_t> DeferredTexture::getTextureData() { return real().getTextureData(); }
int DeferredTexture::getTextureHeight() {
    if (target || !headerSize()) return real().getTextureHeight();
    // A header height of 100 gives a texture height of 128 without loading anything.
    return PixelBuffer::get2Fold(headerSize()->second);
}
int DeferredTexture::getTextureID() { return real().getTextureID(); }
std::string DeferredTexture::getTextureRef() { return real().getTextureRef(); }
int DeferredTexture::getTextureWidth() {
    if (target || !headerSize()) return real().getTextureWidth();
    return PixelBuffer::get2Fold(headerSize()->first);
}
float DeferredTexture::getWidth() {
    if (target || !headerSize()) return real().getWidth();
    return float(headerSize()->first) / float(PixelBuffer::get2Fold(headerSize()->first));
}
bool DeferredTexture::hasAlpha() { return real().hasAlpha(); }
void DeferredTexture::release() { real().release(); }
void DeferredTexture::setAlpha(bool alpha) { real().setAlpha(alpha); }
void DeferredTexture::setHeight(int height) { real().setHeight(height); }
void DeferredTexture::setTextureHeight(int texHeight) { real().setTextureHeight(texHeight); }
void DeferredTexture::setTextureID(int textureID) { real().setTextureID(textureID); }
void DeferredTexture::setTextureWidth(int texWidth) { real().setTextureWidth(texWidth); }
void DeferredTexture::setWidth(int width) { real().setWidth(width); }

}  // namespace tavix
