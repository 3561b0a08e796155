#pragma once
// A drawable picture: a rectangle of a texture with its own size in pixels, drawn as one textured quad.
// Sub-images and copies share the texture and differ only in the texture rectangle and the size.
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "org/brenlo/tavix/Color.h"
#include "org/brenlo/tavix/Renderable.h"
#include "org/brenlo/tavix/opengl/ImageData.h"
#include "org/brenlo/tavix/opengl/Texture.h"
#include "org/brenlo/tavix/opengl/renderer/SGL.h"

namespace tavix {

class Graphics;

class Image : public Renderable {
public:
    static constexpr int TOP_LEFT = 0;
    static constexpr int TOP_RIGHT = 1;
    static constexpr int BOTTOM_RIGHT = 2;
    static constexpr int BOTTOM_LEFT = 3;
    static constexpr int FILTER_LINEAR = 1;
    static constexpr int FILTER_NEAREST = 2;

    /// No texture; for sub-images and subclasses.
    Image();
    /// A new transparent black image; fails with "Failed to create empty image " + width + "x" + height.
    Image(int width, int height);
    explicit Image(const std::string& ref);
    Image(const std::string& ref, bool flipped);
    Image(const std::string& ref, bool flipped, int filter);
    Image(const std::string& ref, const Color& transparent);
    /// Loads through the texture cache; fails with "Failed to load image from: " + ref on an I/O failure.
    Image(const std::string& ref, bool flipped, int filter, const std::optional<Color>& transparent);
    Image(std::istream& in, const std::string& ref, bool flipped);
    Image(std::istream& in, const std::string& ref, bool flipped, int filter);
    /// Shares the other's texture and texture rectangle; rotation, alpha, corner colours and name are not copied.
    Image(const Image& other);
    explicit Image(ImageData& data);
    /// Uploads decoded pixels; a failure is logged and leaves the image without texture.
    Image(ImageData& data, int filter);
    explicit Image(std::shared_ptr<Texture> texture);
    Image& operator=(const Image&) = delete;
    ~Image() override;

    /// "[Image ref WxH  offsetX,offsetY,textureWidth,textureHeight]".
    virtual std::string toString();
    virtual void bind();
    /// Sets the bound texture's wrap mode to mirror-clamp-to-edge where offered, else clamp.
    virtual void clampTexture();
    virtual std::shared_ptr<Image> copy();
    /// Releases the texture and the off-screen drawing context, once.
    virtual void destroy();
    /// The context that draws into this image; made on the first call, then the same one. Drawing shows
    /// in the image once the context is flushed.
    virtual std::shared_ptr<Graphics> getGraphics();

    virtual void draw();
    void draw(float x, float y) override;
    virtual void draw(float x, float y, float scale);
    virtual void draw(float x, float y, float width, float height);
    virtual void draw(float x, float y, float srcx, float srcy, float srcx2, float srcy2);
    virtual void draw(float x, float y, float x2, float y2, float srcx, float srcy, float srcx2, float srcy2);
    virtual void draw(float x, float y, float x2, float y2, float srcx, float srcy, float srcx2, float srcy2,
                      const Color& filter);
    virtual void draw(float x, float y, float width, float height, const Color& filter);
    virtual void draw(float x, float y, float scale, const Color& filter);
    virtual void draw(float x, float y, const Color& filter);
    virtual void drawCentered(float x, float y);
    virtual void drawCentered(float x, float y, const Color& filter);
    /// Only the four vertices, for a quad batch opened elsewhere (startUse).
    virtual void drawEmbedded(float x, float y, float width, float height);
    virtual void drawEmbedded(float x, float y, float x2, float y2, float srcx, float srcy, float srcx2, float srcy2);
    virtual void drawEmbedded(float x, float y, float x2, float y2, float srcx, float srcy, float srcx2, float srcy2,
                              const Color* filter);
    /// The picture as a solid silhouette in the colour, keeping the texture's alpha.
    virtual void drawFlash(float x, float y);
    virtual void drawFlash(float x, float y, float width, float height);
    virtual void drawFlash(float x, float y, float width, float height, const Color& color);
    /// The picture as a parallelogram.
    virtual void drawSheared(float x, float y, float hshear, float vshear);
    virtual void endUse();
    virtual void ensureInverted();
    virtual void flushPixelData();
    virtual float getAlpha() const { return alpha; }
    virtual float getCenterOfRotationX();
    virtual float getCenterOfRotationY();
    /// The colour of pixel (x, y) of this image, read back from the texture once and cached.
    virtual Color getColor(int x, int y);
    virtual int getFilter() const { return filter; }
    virtual std::shared_ptr<Image> getFlippedCopy(bool flipHorizontal, bool flipVertical);
    virtual int getHeight();
    virtual const std::optional<std::string>& getName() const { return name; }
    virtual const std::string& getResourceReference() const { return ref; }
    virtual float getRotation() const { return angle; }
    virtual std::shared_ptr<Image> getScaledCopy(float scale);
    virtual std::shared_ptr<Image> getScaledCopy(int width, int height);
    /// A part of this image; the rectangle is not checked against it.
    virtual std::shared_ptr<Image> getSubImage(int x, int y, int width, int height);
    virtual std::shared_ptr<Texture> getTexture() const { return texture; }
    virtual float getTextureHeight();
    virtual float getTextureOffsetX();
    virtual float getTextureOffsetY();
    virtual float getTextureWidth();
    virtual int getWidth();
    virtual bool isDestroyed() const { return destroyed; }
    virtual void reinit();
    virtual void rotate(float angle);
    virtual void setAlpha(float alpha) { this->alpha = alpha; }
    virtual void setCenterOfRotation(float x, float y);
    /// Sets one corner's colour (TOP_LEFT to BOTTOM_LEFT); the corners start opaque white.
    virtual void setColor(int corner, float r, float g, float b, float a);
    /// Reloads the texture from the reference with the given filter choice.
    virtual void setFilter(int filter, const std::string& ref);
    virtual void setName(const std::string& name) { this->name = name; }
    /// Angle modulo 360, keeping its sign.
    virtual void setRotation(float angle);
    virtual void setTexture(std::shared_ptr<Texture> texture);
    /// Opens a quad batch of this image's texture; only one image can be in use at a time.
    virtual void startUse();

protected:
    /// Runs at the end of every initialisation, before the centre is set.
    virtual void initImpl() {}
    void init();
    static SGL& GL();

    Color white{1.0f, 1.0f, 1.0f, 1.0f};
    std::shared_ptr<Texture> texture;
    int width = 0;
    int height = 0;
    float textureWidth = 0;
    float textureHeight = 0;
    float textureOffsetX = 0;
    float textureOffsetY = 0;
    float angle = 0;
    float alpha = 1;
    std::string ref;
    bool inited = false;
    std::optional<std::vector<std::uint8_t>> pixelData;
    bool destroyed = false;
    float centerX = 0;
    float centerY = 0;
    std::optional<std::string> name;
    std::optional<std::vector<Color>> corners;
    int filter = SGL::GL_LINEAR;
    bool flipped = false;
    std::optional<Color> transparent;

private:
    void load(std::istream* in, const std::string& ref, bool flipped, int filter,
              const std::optional<Color>& transparent);
    /// Binds the filter with its alpha multiplied by the image's.
    void bindFaded(const Color& filter) const;
    /// The transformed quad: translate, rotate about the centre, draw, and undo by inverse steps.
    template <typename Quad>
    void drawTransformed(float x, float y, Quad quad);

    static Image* inUse;
};

}  // namespace tavix
