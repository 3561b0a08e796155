#pragma once
// A picture larger than the graphics card's largest texture, cut at load time into a grid of tiles,
// each its own Image, drawn side by side.
#include <memory>
#include <string>
#include <vector>

#include "org/brenlo/tavix/Image.h"

namespace tavix {

class LoadableImageData;

class BigImage : public Image {
public:
    /// No tiles.
    BigImage();
    explicit BigImage(const std::string& ref);
    BigImage(const std::string& ref, int filter);
    /// Decodes the resource and cuts it into tiles of at most tileSize pixels a side; fails with
    /// "Failed to load: " + ref.
    BigImage(const std::string& ref, int filter, int tileSize);
    BigImage(ImageData& data, std::shared_ptr<PixelBuffer> pixels, int filter);
    /// Cuts already decoded pixels into tiles.
    BigImage(ImageData& data, std::shared_ptr<PixelBuffer> pixels, int filter, int tileSize);

    /// The card's largest texture side, asked of OpenGL on each call.
    static int getMaxSingleImageSize();

    std::string toString() override { return "[BIG IMAGE]"; }
    void bind() override;
    std::shared_ptr<Image> copy() override;
    void destroy() override;

    using Image::draw;
    void draw(float x, float y, float width, float height, const Color& filter) override;
    void draw(float x, float y, float srcx, float srcy, float srcx2, float srcy2) override;
    void draw(float x, float y, float x2, float y2, float srcx, float srcy, float srcx2, float srcy2) override;
    void draw(float x, float y, float x2, float y2, float srcx, float srcy, float srcx2, float srcy2,
              const Color& filter) override;
    using Image::drawCentered;
    void drawCentered(float x, float y) override;
    /// Adds every tile at its own size to quad batches; width and height are not applied.
    void drawEmbedded(float x, float y, float width, float height) override;
    void drawEmbedded(float x, float y, float x2, float y2, float srcx, float srcy, float srcx2, float srcy2) override;
    void drawEmbedded(float x, float y, float x2, float y2, float srcx, float srcy, float srcx2, float srcy2,
                      const Color* filter) override;
    void drawFlash(float x, float y) override;
    void drawFlash(float x, float y, float width, float height) override;
    void drawFlash(float x, float y, float width, float height, const Color& color) override;
    void drawSheared(float x, float y, float hshear, float vshear) override;
    /// Closes the batch drawEmbedded left open.
    void endUse() override;
    void ensureInverted() override;
    Color getColor(int x, int y) override;
    std::shared_ptr<Image> getFlippedCopy(bool flipHorizontal, bool flipVertical) override;
    std::shared_ptr<Graphics> getGraphics() override;
    std::shared_ptr<Image> getScaledCopy(float scale) override;
    std::shared_ptr<Image> getScaledCopy(int width, int height) override;
    std::shared_ptr<Image> getSubImage(int x, int y, int width, int height) override;
    std::shared_ptr<Texture> getTexture() const override;
    void reinit() override;
    void setTexture(std::shared_ptr<Texture> texture) override;
    void startUse() override {}

    int getHorizontalImageCount() const { return xcount; }
    int getVerticalImageCount() const { return ycount; }
    std::shared_ptr<Image> getSubImage(int x, int y) { return getTile(x, y); }
    /// The tile at column x, row y.
    std::shared_ptr<Image> getTile(int x, int y);

protected:
    void initImpl() override;

private:
    void build(const std::string& ref, int filter, int tileSize);
    void build(ImageData& data, std::shared_ptr<PixelBuffer> pixels, int filter, int tileSize);
    /// Calls step(tile, xpos, ypos) for every tile, column by column.
    template <typename Step>
    void walk(Step step);
    /// Scales the whole picture to width by height at (x, y) and draws each tile at its own size in it.
    template <typename DrawTile>
    void drawScaled(float x, float y, float width, float height, DrawTile drawTile);
    /// A new big image sharing these tiles, drawn at width by height.
    std::shared_ptr<BigImage> tiledCopy(int width, int height) const;

    std::vector<std::vector<std::shared_ptr<Image>>> images;
    int xcount = 0;
    int ycount = 0;
    int realWidth = 0;
    int realHeight = 0;

    static Image* lastBind;
};

}  // namespace tavix
