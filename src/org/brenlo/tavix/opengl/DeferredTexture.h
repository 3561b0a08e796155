#pragma once
// A texture that is only read the first time it is used: every texture operation loads the real
// texture through the loader's cache and then answers from it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "org/brenlo/tavix/opengl/PixelBuffer.h"
#include "org/brenlo/tavix/opengl/TextureImpl.h"
#include "org/brenlo/tavix/util/DeferredResource.h"

namespace tavix {

class DeferredTexture : public TextureImpl, public DeferredResource {
public:
    /// Registers a new deferred texture in the loading list. Without bytes the resource of that name is
    /// opened again when the texture is loaded.
    static std::shared_ptr<DeferredTexture> create(std::string resourceName,
                                                   std::optional<std::vector<std::uint8_t>> bytes, bool flipped,
                                                   int filter, TransparentColor trans);

    DeferredTexture(std::string resourceName, std::optional<std::vector<std::uint8_t>> bytes, bool flipped,
                    int filter, TransparentColor trans);

    void load() override;
    std::string getDescription() const override;
    /// Whether the real texture has been read.
    bool isLoaded() const { return target != nullptr; }
    /// Lets the real texture go (it is deleted once no other texture of the same picture holds it); the
    /// next use reads the picture again. Nothing happens while it is not loaded.
    void unload();
    /// Reads the real texture now unless it is loaded, so that its first draw does not.
    void prepare() { real(); }
    /// The sizes below are answered from a PNG's header while the texture is not loaded; the rest load it.

    void bind() override;
    float getHeight() override;
    int getImageHeight() override;
    int getImageWidth() override;
    std::vector<std::uint8_t> getTextureData() override;
    int getTextureHeight() override;
    int getTextureID() override;
    std::string getTextureRef() override;
    int getTextureWidth() override;
    float getWidth() override;
    bool hasAlpha() override;
    void release() override;
    void setAlpha(bool alpha) override;
    void setHeight(int height) override;
    void setTextureHeight(int texHeight) override;
    void setTextureID(int textureID) override;
    void setTextureWidth(int texWidth) override;
    void setWidth(int width) override;

private:
    /// The real texture, read now if need be; a read that fails on the data fails with a ResourceException.
    TextureImpl& real();
    /// The picture's width and height from its PNG header, read once; none for another format or a header
    /// that cannot be read (the real texture answers then).
    const std::optional<std::pair<int, int>>& headerSize();

    std::optional<std::optional<std::pair<int, int>>> header;

    std::optional<std::vector<std::uint8_t>> in;
    std::string resourceName;
    bool flipped;
    int filter;
    std::shared_ptr<TextureImpl> target;
    TransparentColor trans;
};

}  // namespace tavix
