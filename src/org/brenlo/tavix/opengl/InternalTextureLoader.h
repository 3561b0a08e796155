#pragma once
// The process-wide texture loader and cache. Textures made from a name are cached under a key of the
// name, the transparent colour and the flip flag, in one map for nearest filtering and one for the rest.
// While deferred loading is on, a request only registers a placeholder that loads itself on first use.
#include <filesystem>
#include <istream>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "org/brenlo/tavix/opengl/ImageData.h"
#include "org/brenlo/tavix/opengl/PixelBuffer.h"
#include "org/brenlo/tavix/opengl/TextureImpl.h"
#include "org/brenlo/tavix/opengl/renderer/SGL.h"

namespace tavix {

class InternalTextureLoader {
public:
    static InternalTextureLoader& get();
    /// 2 for sizes up to 2, else the smallest power of two not below the size.
    static int get2Fold(int fold);
    /// The key a texture made from this name is cached under, such as "a.png:255:0:255:true".
    static std::string cacheKey(const std::string& name, bool flipped, const TransparentColor& transparent);

    /// Empties both maps (the OpenGL textures stay).
    void clear();
    /// Removes the key from both maps.
    void clear(const std::string& name);
    /// Removes the entries that hold this texture: the next request for its picture reads it again.
    void forget(const std::shared_ptr<TextureImpl>& texture);

    /// A transparent black texture with nearest filtering; never cached.
    std::shared_ptr<TextureImpl> createTexture(int width, int height);
    std::shared_ptr<TextureImpl> createTexture(int width, int height, int filter);

    /// A file on disk; its absolute path is the name.
    std::shared_ptr<TextureImpl> getTexture(const std::filesystem::path& file, bool flipped, int filter,
                                            const TransparentColor& transparent = std::nullopt);
    /// Reads the stream unless the key is cached; the name picks the decoder and makes the key.
    std::shared_ptr<TextureImpl> getTexture(std::istream& in, const std::string& name, bool flipped, int filter,
                                            const TransparentColor& transparent = std::nullopt);
    /// A resource; fails with "Resource not found: " + name at once, also while loading is deferred. A
    /// deferred PNG is read through and checked (PNGImageData::check) before it is registered.
    std::shared_ptr<TextureImpl> getTexture(const std::string& name, bool flipped, int filter,
                                            const TransparentColor& transparent = std::nullopt);
    std::shared_ptr<TextureImpl> getTexture(const char* name, bool flipped, int filter,
                                            const TransparentColor& transparent = std::nullopt) {
        return getTexture(std::string(name), flipped, filter, transparent);
    }
    /// Uploads decoded pixels; never cached.
    std::shared_ptr<TextureImpl> getTexture(ImageData& data, int filter);

    bool isDeferredLoading() const { return deferred; }
    void set16BitMode();
    void setDeferredLoading(bool on) { deferred = on; }

private:
    InternalTextureLoader() = default;

    using Cache = std::unordered_map<std::string, std::shared_ptr<TextureImpl>>;
    Cache& mapFor(int filter);
    std::shared_ptr<TextureImpl> makeTexture(std::istream& in, const std::string& name, int filter, bool flipped,
                                             const TransparentColor& transparent);
    void upload(TextureImpl& texture, int width, int height, bool alpha, int texWidth, int texHeight, int filter,
                const std::uint8_t* pixels);

    Cache texturesLinear;
    Cache texturesNearest;
    int dstPixelFormat = SGL::GL_RGBA8;
    bool deferred = false;
};

}  // namespace tavix
