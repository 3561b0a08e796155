/*
 * Turns pictures into OpenGL textures and caches them. The name, file and stream entry points meet
 * in the stream form of getTexture. While deferred mode is on it keeps the request as a
 * DeferredTexture; otherwise it looks in the filter's cache map under a key of name, transparent
 * colour and flip, and on a miss calls makeTexture. makeTexture and the ImageData form both
 * generate and bind a GL name, get the pixels and hand them to upload. Generated textures never
 * enter the caches.
 */
#include "org/brenlo/tavix/opengl/InternalTextureLoader.h"

#include <fstream>
#include <stdexcept>

#include "org/brenlo/tavix/opengl/ByteStream.h"
#include "org/brenlo/tavix/opengl/DeferredTexture.h"
#include "org/brenlo/tavix/opengl/EmptyImageData.h"
#include "org/brenlo/tavix/opengl/ImageDataFactory.h"
#include "org/brenlo/tavix/opengl/PNGImageData.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "org/brenlo/tavix/util/IOException.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"

namespace tavix {

namespace {

SGL& gl() { return Renderer::current(); }

// Names of textures not made from a resource; unlike an address, never reused while the process runs.
std::string nextIdentity() {
    // Counts from 1, so the first generated texture is named generated:@1.
    static unsigned long long serial = 0;
    return "@" + std::to_string(++serial);
}

}  // namespace

InternalTextureLoader& InternalTextureLoader::get() {
    static InternalTextureLoader loader;
    return loader;
}

int InternalTextureLoader::get2Fold(int fold) { return PixelBuffer::get2Fold(fold); }

std::string InternalTextureLoader::cacheKey(const std::string& name, bool flipped,
                                            const TransparentColor& transparent) {
    // For a.png, flipped, with a transparent colour of channels 255, 0, 255, the key is
    // a.png:255:0:255:true; without a colour it is a.png:true.
    std::string key = name;
    if (transparent) {
        for (int channel : *transparent) key += ":" + std::to_string(channel);
    }
    return key + ":" + (flipped ? "true" : "false");
}

void InternalTextureLoader::clear() {
    texturesLinear.clear();
    texturesNearest.clear();
}

void InternalTextureLoader::clear(const std::string& name) {
    texturesLinear.erase(name);
    texturesNearest.erase(name);
}

void InternalTextureLoader::forget(const std::shared_ptr<TextureImpl>& texture) {
    // Compares by pointer, so only entries holding this very object are removed, in both maps and
    // under whatever key they sit.
    for (Cache* map : {&texturesLinear, &texturesNearest}) {
        std::erase_if(*map, [&](const auto& entry) { return entry.second == texture; });
    }
}

void InternalTextureLoader::set16BitMode() { dstPixelFormat = SGL::GL_RGBA16; }

InternalTextureLoader::Cache& InternalTextureLoader::mapFor(int filter) {
    // Only GL_NEAREST has its own map; every other filter shares the linear one.
    return filter == SGL::GL_NEAREST ? texturesNearest : texturesLinear;
}

std::shared_ptr<TextureImpl> InternalTextureLoader::createTexture(int width, int height) {
    return createTexture(width, height, SGL::GL_NEAREST);
}

std::shared_ptr<TextureImpl> InternalTextureLoader::createTexture(int width, int height, int filter) {
    EmptyImageData data(width, height);
    return getTexture(data, filter);
}

std::shared_ptr<TextureImpl> InternalTextureLoader::getTexture(const std::filesystem::path& file, bool flipped,
                                                               int filter, const TransparentColor& transparent) {
    // The absolute path becomes the texture's name and cache key; a file that cannot be opened
    // fails before any GL work.
    std::string name = std::filesystem::absolute(file).string();
    std::ifstream in(file, std::ios::binary);
    if (!in) throw IOException(name + " (No such file or directory)");
    return getTexture(in, name, flipped, filter, transparent);
}

std::shared_ptr<TextureImpl> InternalTextureLoader::getTexture(const std::string& name, bool flipped, int filter,
                                                               const TransparentColor& transparent) {
    // A miss fails now, deferred or not.
    std::unique_ptr<std::istream> in = ResourceLoader::getResourceAsStream(name);
    // Other formats are not checked until they are used, and the deferred texture is not entered
    // in the cache maps.
    if (deferred) {
        // Read through, not decoded: a damaged picture fails the load that asks for it, not its first draw
        // in the middle of play.
        if (ImageDataFactory::isPng(name)) PNGImageData::check(*in);
        // Keep the name, not the open stream: the resource is opened again when it is used.
        return DeferredTexture::create(name, std::nullopt, flipped, filter, transparent);
    }
    return getTexture(*in, name, flipped, filter, transparent);
}

std::shared_ptr<TextureImpl> InternalTextureLoader::getTexture(std::istream& in, const std::string& name,
                                                               bool flipped, int filter,
                                                               const TransparentColor& transparent) {
    // Deferred requests bypass the cache, so two of them for one picture are separate objects that
    // meet in the cache only when they load.
    if (deferred) {
        // The caller's stream does not outlive the call: keep its bytes.
        return DeferredTexture::create(name, ByteStream::readAll(in, ResourceLoader::MAX_RESOURCE_BYTES), flipped,
                                       filter, transparent);
    }
    Cache& map = mapFor(filter);
    std::string key = cacheKey(name, flipped, transparent);
    if (auto found = map.find(key); found != map.end()) {
        // An entry left holding null is removed and the texture made again.
        if (found->second) return found->second;
        map.erase(found);
    }
    // The error flag is cleared before the context check, as in GLUtils::checkGLContext.
    gl().glGetError();
    if (!gl().hasContext()) {
        throw std::runtime_error(
            "Image based resources must be loaded as part of init() or the game loop. They cannot be loaded "
            "before initialisation.");
    }
    std::shared_ptr<TextureImpl> texture = makeTexture(in, name, filter, flipped, transparent);
    // The texture learns its key, and the cache keeps a shared reference, so it lives at least as
    // long as the entry unless forget or clear removes it.
    texture->setCacheName(key);
    map[key] = texture;
    return texture;
}

std::shared_ptr<TextureImpl> InternalTextureLoader::makeTexture(std::istream& in, const std::string& name,
                                                                int filter, bool flipped,
                                                                const TransparentColor& transparent) {
    int id = 0;
    gl().glGenTextures({&id, 1});
    auto texture = std::make_shared<TextureImpl>(name, SGL::GL_TEXTURE_2D, TextureName(id));
    gl().glBindTexture(SGL::GL_TEXTURE_2D, id);
    // The new texture counts as bound, so its first bind() does nothing: texturing must be on already,
    // or the first draw of a lazily loaded image comes out untextured.
    gl().glEnable(SGL::GL_TEXTURE_2D);

    // The decoder is picked from the name's extension; its size queries are read only after
    // loadImage, when they describe this picture.
    std::unique_ptr<LoadableImageData> decoder = ImageDataFactory::getImageDataFor(name);
    std::shared_ptr<PixelBuffer> pixels = decoder->loadImage(in, flipped, transparent);
    upload(*texture, decoder->getWidth(), decoder->getHeight(), decoder->getDepth() == 32, decoder->getTexWidth(),
           decoder->getTexHeight(), filter, pixels->data());
    return texture;
}

std::shared_ptr<TextureImpl> InternalTextureLoader::getTexture(ImageData& data, int filter) {
    int id = 0;
    gl().glGenTextures({&id, 1});
    // Not cached: each call makes a new GL texture under a fresh generated name.
    auto texture = std::make_shared<TextureImpl>("generated:" + nextIdentity(), SGL::GL_TEXTURE_2D, TextureName(id));
    gl().glBindTexture(SGL::GL_TEXTURE_2D, id);
    gl().glEnable(SGL::GL_TEXTURE_2D);

    // EmptyImageData hands out a new buffer here while ImageIOImageData throws, so only data that
    // stores its buffer can be uploaded.
    std::shared_ptr<PixelBuffer> pixels = data.getImageBufferData();
    upload(*texture, data.getWidth(), data.getHeight(), data.getDepth() == 32, data.getTexWidth(),
           data.getTexHeight(), filter, pixels->data());
    return texture;
}

void InternalTextureLoader::upload(TextureImpl& texture, int width, int height, bool alpha, int texWidth,
                                   int texHeight, int filter, const std::uint8_t* pixels) {
    // Texture sizes are recorded before the size check, so a texture refused there already carries
    // them.
    texture.setTextureWidth(texWidth);
    texture.setTextureHeight(texHeight);

    int max = 0;
    // Either texture side above the hardware's GL_MAX_TEXTURE_SIZE fails with an IOException
    // before any pixel data is sent.
    gl().glGetInteger(SGL::GL_MAX_TEXTURE_SIZE, &max);
    if (texWidth > max || texHeight > max) {
        throw IOException("Attempt to allocate a texture to big for the current hardware");
    }
    int srcPixelFormat = alpha ? SGL::GL_RGBA : SGL::GL_RGB;
    texture.setWidth(width);
    texture.setHeight(height);
    texture.setAlpha(alpha);

    // The same filter is used for shrinking and for enlarging.
    gl().glTexParameteri(SGL::GL_TEXTURE_2D, SGL::GL_TEXTURE_MIN_FILTER, filter);
    gl().glTexParameteri(SGL::GL_TEXTURE_2D, SGL::GL_TEXTURE_MAG_FILTER, filter);
    // Rows of 2 RGB pixels are 6 bytes: OpenGL would otherwise expect them padded to 8.
    gl().glPixelStorei(SGL::GL_UNPACK_ALIGNMENT, 1);
    // The texture's size is derived again from the picture's width and height with get2Fold. The
    // stored format is dstPixelFormat, which set16BitMode changes to GL_RGBA16 for every later
    // upload.
    gl().glTexImage2D(SGL::GL_TEXTURE_2D, 0, dstPixelFormat, get2Fold(width), get2Fold(height), 0, srcPixelFormat,
                      SGL::GL_UNSIGNED_BYTE, pixels);
}

}  // namespace tavix
