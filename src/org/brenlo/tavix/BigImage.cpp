/*
 * Splits a picture into a grid of Image tiles, each small enough for the card's largest texture,
 * and draws them side by side as one image. The build functions decode a resource or take decoded
 * pixels, copy each tile's rectangle into a buffer of its own and wrap it in an Image; images is
 * indexed [column][row]. Drawing and sub-image extraction go through walk, which places each tile
 * by adding up the sizes of the tiles before it. Scaled copies share tile objects with their
 * source, and operations that need a single texture throw OperationNotSupportedException.
 */
#include "org/brenlo/tavix/BigImage.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/opengl/ImageDataFactory.h"
#include "org/brenlo/tavix/opengl/LoadableImageData.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "org/brenlo/tavix/util/IOException.h"
#include "org/brenlo/tavix/util/Log.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"

namespace tavix {

// Tile whose batch drawEmbedded last started, shared by every big image; endUse ends that batch
// and clears this.
Image* BigImage::lastBind = nullptr;

namespace {

// A view of pixels already in memory, reporting the sizes a tile is uploaded with.
class TileData : public ImageData {
public:
    TileData(int width, int height, int texWidth, int texHeight, int depth, std::shared_ptr<PixelBuffer> pixels)
        : width(width), height(height), texWidth(texWidth), texHeight(texHeight), depth(depth),
          pixels(std::move(pixels)) {}

    int getDepth() const override { return depth; }
    int getWidth() const override { return width; }
    int getHeight() const override { return height; }
    int getTexWidth() const override { return texWidth; }
    int getTexHeight() const override { return texHeight; }
    std::shared_ptr<PixelBuffer> getImageBufferData() override { return pixels; }

private:
    int width, height, texWidth, texHeight, depth;
    std::shared_ptr<PixelBuffer> pixels;
};

// A tile whose texture could not be made is still returned after the error is logged, so callers
// get a non-null Image either way.
std::shared_ptr<Image> makeTile(TileData& data, int filter) {
    auto tile = std::make_shared<Image>(data, filter);
    if (!tile->getTexture()) Log::error("Failed to create a tile of a big image");
    return tile;
}

// Marked noreturn so that the refused methods below that return a value compile without a return
// statement.
[[noreturn]] void refuse(const char* message) { throw OperationNotSupportedException(message); }

}  // namespace

BigImage::BigImage() { inited = true; }

BigImage::BigImage(const std::string& ref) : BigImage(ref, FILTER_NEAREST) {}

// The tile size defaults to the card's largest texture side, so a picture whose texture already
// fits becomes a single tile.
BigImage::BigImage(const std::string& ref, int filter) : BigImage(ref, filter, getMaxSingleImageSize()) {}

BigImage::BigImage(const std::string& ref, int filter, int tileSize) {
    inited = true;
    build(ref, filter, tileSize);
}

BigImage::BigImage(ImageData& data, std::shared_ptr<PixelBuffer> pixels, int filter)
    : BigImage(data, std::move(pixels), filter, getMaxSingleImageSize()) {}

BigImage::BigImage(ImageData& data, std::shared_ptr<PixelBuffer> pixels, int filter, int tileSize) {
    inited = true;
    build(data, std::move(pixels), filter, tileSize);
}

int BigImage::getMaxSingleImageSize() {
    // Starts at 0, so a query that writes nothing yields 0, and build then rejects that as a tile
    // size.
    int size = 0;
    Renderer::get()->glGetInteger(SGL::GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

void BigImage::build(const std::string& ref, int filter, int tileSize) {
    // Choosing the decoder happens outside the try, so its failures are not wrapped with the
    // resource name.
    std::unique_ptr<LoadableImageData> data = ImageDataFactory::getImageDataFor(ref);
    std::shared_ptr<PixelBuffer> pixels;
    try {
        std::unique_ptr<std::istream> in = ResourceLoader::getResourceAsStream(ref);
        pixels = data->loadImage(*in, false, false, std::nullopt);
    } catch (const std::exception&) {
        // Any standard exception from opening or decoding becomes a TavixException naming the
        // resource, with the original kept as its cause.
        throw TavixException("Failed to load: " + ref, std::current_exception());
    }
    build(*data, std::move(pixels), filter, tileSize);
}

// Each tile holds only its part of the picture, in a texture of its own power-of-two size, so no copy
// reads past the decoded rows and no tile draws the decoder's padding beyond the picture.
void BigImage::build(ImageData& data, std::shared_ptr<PixelBuffer> pixels, int filter, int tileSize) {
    // A zero tile size would divide by zero in the counts below, and a negative one would produce
    // a meaningless grid.
    if (tileSize < 1) throw std::invalid_argument("The tile size of a big image must be positive");
    int dataWidth = data.getTexWidth();
    int dataHeight = data.getTexHeight();
    realWidth = width = data.getWidth();
    realHeight = height = data.getHeight();
    int depth = data.getDepth();

    // The test uses the padded texture size. If that fits, the whole buffer becomes one tile with
    // the decoder's own texture sizes and nothing is copied.
    if (dataWidth <= tileSize && dataHeight <= tileSize) {
        TileData whole(realWidth, realHeight, dataWidth, dataHeight, depth, pixels);
        images = {{makeTile(whole, filter)}};
        xcount = ycount = 1;
        return;
    }

    // Ceiling division: a 3000 by 1000 picture with tiles of 2048 gives xcount (2999 / 2048) + 1 =
    // 2 and ycount 1, with the second column 3000 - 2048 = 952 pixels wide.
    xcount = (realWidth - 1) / tileSize + 1;
    ycount = (realHeight - 1) / tileSize + 1;
    // Bytes per pixel come from the bit depth, so 32 bits gives 4. The source stride uses the
    // padded width because each decoded row is that long.
    std::size_t bpp = static_cast<std::size_t>(depth / 8);
    std::size_t sourceStride = std::size_t(dataWidth) * bpp;
    // Column-major grid: images[x][y] is the tile in column x, row y.
    images.assign(xcount, std::vector<std::shared_ptr<Image>>(ycount));
    for (int x = 0; x < xcount; x++) {
        for (int y = 0; y < ycount; y++) {
            int w = std::min(tileSize, realWidth - x * tileSize);
            int h = std::min(tileSize, realHeight - y * tileSize);
            int texWidth = PixelBuffer::get2Fold(w);
            int texHeight = PixelBuffer::get2Fold(h);
            auto tile = std::make_shared<PixelBuffer>(std::size_t(texWidth) * std::size_t(texHeight) * bpp);
            for (int i = 0; i < h; i++) {
                // Row i of the tile is source row y * tileSize + i, starting x * tileSize pixels
                // in. Only w pixels are copied, into a row texWidth pixels long.
                const std::uint8_t* from = pixels->data() + std::size_t(y * tileSize + i) * sourceStride +
                                           std::size_t(x) * std::size_t(tileSize) * bpp;
                std::memcpy(tile->data() + std::size_t(i) * std::size_t(texWidth) * bpp, from, std::size_t(w) * bpp);
            }
            TileData view(w, h, texWidth, texHeight, depth, tile);
            images[x][y] = makeTile(view, filter);
        }
    }
}

template <typename Step>
void BigImage::walk(Step step) {
    // xpos grows by the width of the last tile drawn in each column, and ypos restarts at 0 for
    // every column. Every column is therefore taken to hold tiles of a single width.
    float xpos = 0;
    for (int x = 0; x < xcount; x++) {
        float ypos = 0;
        Image* last = nullptr;
        for (int y = 0; y < ycount; y++) {
            const std::shared_ptr<Image>& tile = images[x][y];
            // Empty cells, which getSubImage can leave in its grids, are skipped and add no
            // height.
            if (!tile) continue;
            step(tile, xpos, ypos, x, y);
            ypos += static_cast<float>(tile->getHeight());
            last = tile.get();
        }
        if (last) xpos += static_cast<float>(last->getWidth());
    }
}

// Out-of-range coordinates throw std::out_of_range from at.
std::shared_ptr<Image> BigImage::getTile(int x, int y) { return images.at(x).at(y); }

// Tiles are shared with copies made by tiledCopy, so destroying them here also affects those
// copies.
void BigImage::destroy() {
    for (auto& column : images)
        for (auto& tile : column)
            if (tile) tile->destroy();
}

// Drawing

template <typename DrawTile>
void BigImage::drawScaled(float x, float y, float width, float height, DrawTile drawTile) {
    // A zero size returns early because the undo step below divides by the scale factors.
    if (realWidth <= 0 || realHeight <= 0 || width == 0 || height == 0) return;
    // The scale maps real pixels to the requested size: 3000 pixels drawn 1500 wide give sx 0.5,
    // so a tile at xpos 2048 lands at x + 1024.
    float sx = width / static_cast<float>(realWidth);
    float sy = height / static_cast<float>(realHeight);
    SGL& gl = GL();
    gl.glTranslatef(x, y, 0);
    gl.glScalef(sx, sy, 1);
    walk([&](const std::shared_ptr<Image>& tile, float xpos, float ypos, int, int) {
        drawTile(*tile, xpos, ypos, static_cast<float>(tile->getWidth()), static_cast<float>(tile->getHeight()));
    });
    gl.glScalef(1 / sx, 1 / sy, 1);
    gl.glTranslatef(-x, -y, 0);
}

void BigImage::draw(float x, float y, float width, float height, const Color& filter) {
    drawScaled(x, y, width, height,
               [&](Image& tile, float tx, float ty, float tw, float th) { tile.draw(tx, ty, tw, th, filter); });
}

void BigImage::draw(float x, float y, float srcx, float srcy, float srcx2, float srcy2) {
    // Draws the source rectangle at its natural size: x2 and y2 are x and y plus the source width
    // and height.
    draw(x, y, x + (srcx2 - srcx), y + (srcy2 - srcy), srcx, srcy, srcx2, srcy2);
}

void BigImage::draw(float x, float y, float x2, float y2, float srcx, float srcy, float srcx2, float srcy2) {
    draw(x, y, x2, y2, srcx, srcy, srcx2, srcy2, white);
}

void BigImage::draw(float x, float y, float x2, float y2, float srcx, float srcy, float srcx2, float srcy2,
                    const Color& filter) {
    // Builds a temporary big image holding just the source rectangle, truncated to whole pixels,
    // and draws it stretched to the target.
    auto part = getSubImage(static_cast<int>(srcx), static_cast<int>(srcy), static_cast<int>(srcx2 - srcx),
                            static_cast<int>(srcy2 - srcy));
    part->draw(x, y, static_cast<float>(static_cast<int>(x2 - x)), static_cast<float>(static_cast<int>(y2 - y)),
               filter);
}

void BigImage::drawFlash(float x, float y) {
    drawFlash(x, y, static_cast<float>(width), static_cast<float>(height));
}

void BigImage::drawFlash(float x, float y, float width, float height) {
    drawScaled(x, y, width, height,
               [](Image& tile, float tx, float ty, float tw, float th) { tile.drawFlash(tx, ty, tw, th); });
}

void BigImage::drawEmbedded(float x, float y, float, float) {
    walk([&](const std::shared_ptr<Image>& tile, float xpos, float ypos, int, int) {
        // A new batch starts only when the texture changes, so repeated draws of the same tile
        // stay in one open batch.
        if (!lastBind || lastBind->getTexture() != tile->getTexture()) {
            if (lastBind) lastBind->endUse();
            lastBind = tile.get();
            lastBind->startUse();
        }
        tile->drawEmbedded(x + xpos, y + ypos, static_cast<float>(tile->getWidth()),
                           static_cast<float>(tile->getHeight()));
    });
}

void BigImage::endUse() {
    if (lastBind) lastBind->endUse();
    lastBind = nullptr;
}

// Copies

std::shared_ptr<Image> BigImage::getSubImage(int x, int y, int width, int height) {
    // The result starts with no columns. xcount grows as source columns contribute and ycount
    // tracks the most rows any column received, while the grid keeps the source's dimensions.
    auto out = std::make_shared<BigImage>();
    out->width = out->realWidth = width;
    out->height = out->realHeight = height;
    out->images.assign(xcount, std::vector<std::shared_ptr<Image>>(ycount));
    float x2 = static_cast<float>(x + width);
    float y2 = static_cast<float>(y + height);
    int column = 0;
    int contributedFrom = -1;  // the source column of the target column being filled
    int row = 0;
    walk([&](const std::shared_ptr<Image>& tile, float xpos, float ypos, int sourceColumn, int sourceRow) {
        if (sourceRow == 0) row = 0;
        float xp2 = static_cast<float>(static_cast<int>(xpos + tile->getWidth()));
        float yp2 = static_cast<float>(static_cast<int>(ypos + tile->getHeight()));
        // This is the overlap of the requested rectangle with the tile, in picture coordinates.
        // For a 3000-wide picture in 2048 tiles with x 2000 and width 100, the first column gives
        // 2000 to 2048 and the second 2048 to 2100.
        int targetX1 = static_cast<int>(std::max(static_cast<float>(x), xpos));
        int targetY1 = static_cast<int>(std::max(static_cast<float>(y), ypos));
        int targetX2 = static_cast<int>(std::min(x2, xp2));
        int targetY2 = static_cast<int>(std::min(y2, yp2));
        int targetWidth = targetX2 - targetX1;
        int targetHeight = targetY2 - targetY1;
        if (targetWidth <= 0 || targetHeight <= 0) return;
        if (contributedFrom != sourceColumn) {
            if (contributedFrom >= 0) column++;
            contributedFrom = sourceColumn;
            out->xcount++;
        }
        // The tile's sub image is taken in tile-local coordinates: 2000 - 0 = 2000 in the first
        // column and 2048 - 2048 = 0 in the second.
        out->images[column][row] = tile->getSubImage(targetX1 - static_cast<int>(xpos),
                                                     targetY1 - static_cast<int>(ypos), targetWidth, targetHeight);
        row++;
        out->ycount = std::max(out->ycount, row);
    });
    return out;
}

std::shared_ptr<Image> BigImage::getScaledCopy(float scale) {
    return getScaledCopy(static_cast<int>(width * scale), static_cast<int>(height * scale));
}

std::shared_ptr<Image> BigImage::getScaledCopy(int width, int height) { return tiledCopy(width, height); }

std::shared_ptr<BigImage> BigImage::tiledCopy(int width, int height) const {
    auto out = std::make_shared<BigImage>();
    // The vector is copied but its Image pointers are shared. realWidth keeps the source size, so
    // drawScaled stretches the tiles to the new width and height.
    out->images = images;
    out->xcount = xcount;
    out->ycount = ycount;
    out->realWidth = realWidth;
    out->realHeight = realHeight;
    out->width = width;
    out->height = height;
    return out;
}

std::shared_ptr<Image> BigImage::getFlippedCopy(bool flipHorizontal, bool flipVertical) {
    auto out = tiledCopy(width, height);
    if (flipHorizontal) {
        // Works on a copy so every read comes from the unflipped grid. Cell x takes the mirrored
        // column xcount - 1 - x, and each tile is also flipped on its own.
        auto grid = out->images;
        for (int x = 0; x < xcount; x++)
            for (int y = 0; y < ycount; y++)
                if (auto& tile = out->images[xcount - 1 - x][y]) grid[x][y] = tile->getFlippedCopy(true, false);
        out->images = std::move(grid);
    }
    // Runs after the horizontal pass, so with both flags set it mirrors the rows of the already
    // mirrored columns.
    if (flipVertical) {
        auto grid = out->images;
        for (int x = 0; x < xcount; x++)
            for (int y = 0; y < ycount; y++)
                if (auto& tile = out->images[x][ycount - 1 - y]) grid[x][y] = tile->getFlippedCopy(false, true);
        out->images = std::move(grid);
    }
    return out;
}

// Refused

void BigImage::bind() { refuse("Can't bind big images yet"); }
// Each refused operation throws OperationNotSupportedException; some give an empty message.
std::shared_ptr<Image> BigImage::copy() { refuse("Can't copy big images yet"); }
void BigImage::ensureInverted() { refuse("Doesn't make sense for tiled operations"); }
Color BigImage::getColor(int, int) { refuse("Can't use big images as buffers"); }
std::shared_ptr<Graphics> BigImage::getGraphics() { refuse("Can't use big images as offscreen buffers"); }
std::shared_ptr<Texture> BigImage::getTexture() const { refuse("Can't use big images as offscreen buffers"); }
void BigImage::initImpl() { refuse("Can't use big images as offscreen buffers"); }
void BigImage::reinit() { refuse("Can't use big images as offscreen buffers"); }
void BigImage::setTexture(std::shared_ptr<Texture>) { refuse("Can't use big images as offscreen buffers"); }
void BigImage::drawCentered(float, float) { refuse(""); }
void BigImage::drawEmbedded(float, float, float, float, float, float, float, float) { refuse(""); }
void BigImage::drawEmbedded(float, float, float, float, float, float, float, float, const Color*) { refuse(""); }
void BigImage::drawFlash(float, float, float, float, const Color&) { refuse(""); }
void BigImage::drawSheared(float, float, float, float) { refuse(""); }

}  // namespace tavix
