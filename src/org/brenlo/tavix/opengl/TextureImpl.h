#pragma once
// A texture handle. The type remembers the texture bound last so that binding it again costs nothing.
#include <memory>
#include <string>
#include <vector>

#include "org/brenlo/tavix/opengl/Texture.h"
#include "org/brenlo/tavix/opengl/TextureName.h"

namespace tavix {

class SGL;

class TextureImpl : public Texture, public std::enable_shared_from_this<TextureImpl> {
public:
    /// Records the new texture as the one bound last (the loader binds it right after).
    TextureImpl(std::string ref, int target, int textureID);
    /// The same for a texture it owns: released or destroyed, the texture is deleted.
    TextureImpl(std::string ref, int target, TextureName name);
    TextureImpl(const TextureImpl&) = delete;
    TextureImpl& operator=(const TextureImpl&) = delete;
    ~TextureImpl() override;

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

    virtual std::vector<int> createIntBuffer(int size);
    virtual void setAlpha(bool alpha);
    virtual void setCacheName(const std::string& cacheName);
    virtual void setHeight(int height);
    virtual void setTextureHeight(int texHeight);
    virtual void setTextureID(int textureID);
    virtual void setTextureWidth(int texWidth);
    virtual void setWidth(int width);

    /// Forgets the bound texture and switches texturing off.
    static void bindNone();
    /// Forgets the bound texture without touching OpenGL.
    static void unbind();
    static TextureImpl* getLastBind();

protected:
    TextureImpl();
    static SGL& GL();

private:
    void setWidthRatio();
    void setHeightRatio();

    static TextureImpl* lastBind;

    int target = 0;
    int textureID = 0;
    TextureName owned;
    int height = 0;
    int width = 0;
    int texWidth = 0;
    int texHeight = 0;
    float widthRatio = 0;
    float heightRatio = 0;
    std::string ref;
    std::string cacheName;
    bool alpha = false;
};

}  // namespace tavix
