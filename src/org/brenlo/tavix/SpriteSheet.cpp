/*
 * A grid of equal cells cut from an image, where the sheet is itself an Image. Made from an
 * existing image, it copies that image, keeps it as the target that all sub-images, binding and
 * texture changes go to, and cuts the grid at once. Loaded from a reference or a stream, it is its
 * own target, and the grid is cut later in initImpl or on first access through ensureGrid. cutGrid
 * builds subImages once, column by column, each cell at margin plus index times (cell size plus
 * spacing).
 */
#include "org/brenlo/tavix/SpriteSheet.h"

#include <algorithm>
#include <stdexcept>

namespace tavix {

namespace {

const Image& nonNull(const std::shared_ptr<Image>& image) {
    if (!image) throw std::invalid_argument("A sprite sheet needs an image");
    return *image;
}

}  // namespace

SpriteSheet::SpriteSheet(std::shared_ptr<Image> image, int tw, int th) : SpriteSheet(std::move(image), tw, th, 0, 0) {}

SpriteSheet::SpriteSheet(std::shared_ptr<Image> image, int tw, int th, int spacing)
    : SpriteSheet(std::move(image), tw, th, spacing, 0) {}

SpriteSheet::SpriteSheet(std::shared_ptr<Image> image, int tw, int th, int spacing, int margin)
    : Image(nonNull(image)), tw(tw), th(th), margin(margin), spacing(spacing), targetImage(std::move(image)) {
    cutGrid();
}

SpriteSheet::SpriteSheet(const std::string& ref, int tw, int th) : SpriteSheet(ref, tw, th, std::nullopt, 0) {}

SpriteSheet::SpriteSheet(const std::string& ref, int tw, int th, int spacing)
    : SpriteSheet(ref, tw, th, std::nullopt, spacing) {}

SpriteSheet::SpriteSheet(const std::string& ref, int tw, int th, const std::optional<Color>& colour)
    : SpriteSheet(ref, tw, th, colour, 0) {}

SpriteSheet::SpriteSheet(const std::string& ref, int tw, int th, const std::optional<Color>& colour, int spacing)
    : Image(ref, false, FILTER_NEAREST, colour), tw(tw), th(th), spacing(spacing) {}

SpriteSheet::SpriteSheet(const std::string& name, std::istream& in, int tw, int th)
    : Image(in, name, false), tw(tw), th(th) {}

Image& SpriteSheet::target() { return targetImage ? *targetImage : *this; }

void SpriteSheet::initImpl() { cutGrid(); }

void SpriteSheet::cutGrid() {
    // Once cut, the grid is never rebuilt, so repeated init calls and the getSprite calls below
    // return immediately.
    if (subImages) return;
    // A cell that takes no room would make the counts divide by zero.
    if (tw + spacing <= 0 || th + spacing <= 0) {
        throw std::invalid_argument("Cell size plus spacing must be positive: " + std::to_string(tw) + "x" +
                                    std::to_string(th) + " spacing " + std::to_string(spacing));
    }
    // For example, width 100, tw 16, spacing 2 and margin 0 give 84 / 18 + 1 = 5 columns. Height
    // 50 with th 16 gives 34 / 18 + 1 = 2 rows, and 34 % 18 ≠ 0 adds a third.
    int columns = (width - tw - 2 * margin) / (tw + spacing) + 1;
    int rows = (height - th - 2 * margin) / (th + spacing) + 1;
    // The partial row at the bottom; columns get no such extra.
    if ((height - th) % (th + spacing) != 0) rows++;
    // Counts can fall below zero only when the margins and a cell exceed the image by more than
    // one cell step; they then give an empty grid.
    columns = std::max(columns, 0);
    rows = std::max(rows, 0);
    // The grid exists with its size before it is filled, so the bounds test of getSprite holds meanwhile.
    subImages.emplace(columns, std::vector<std::shared_ptr<Image>>(rows));
    for (int x = 0; x < columns; x++) {
        // Each cell is made by getSprite, whose ensureGrid finds subImages already set and
        // returns.
        for (int y = 0; y < rows; y++) (*subImages)[x][y] = getSprite(x, y);
    }
}

void SpriteSheet::ensureGrid() {
    target().getWidth();
    init();
    if (!subImages) cutGrid();
}

void SpriteSheet::checkBounds(int x, int y) const {
    int columns = static_cast<int>(subImages->size());
    // The rows are taken from the first column, since every column is built with the same length.
    int rows = columns > 0 ? static_cast<int>((*subImages)[0].size()) : 0;
    if (x < 0 || x >= columns || y < 0 || y >= rows) {
        throw std::runtime_error("SubImage out of sheet bounds: " + std::to_string(x) + "," + std::to_string(y));
    }
}

std::shared_ptr<Image> SpriteSheet::getSprite(int x, int y) {
    ensureGrid();
    checkBounds(x, y);
    // For example, cell (2,1) with 16x16 cells, spacing 2 and margin 1 starts at x 37, y 19.
    return target().getSubImage(x * (tw + spacing) + margin, y * (th + spacing) + margin, tw, th);
}

std::shared_ptr<Image> SpriteSheet::getSubImage(int x, int y) {
    ensureGrid();
    checkBounds(x, y);
    // This returns the cached cell from the grid, while getSprite builds a new sub-image on each
    // call.
    return (*subImages)[x][y];
}

int SpriteSheet::getHorizontalCount() {
    ensureGrid();
    return static_cast<int>(subImages->size());
}

int SpriteSheet::getVerticalCount() {
    ensureGrid();
    return subImages->empty() ? 0 : static_cast<int>((*subImages)[0].size());
}

void SpriteSheet::renderInUse(int x, int y, int sx, int sy) {
    // The cached cell is drawn at the sheet's cell size tw × th.
    ensureGrid();
    // Only the indices are checked here; the message of the cell lookups is for getSprite and getSubImage.
    if (sx < 0 || sx >= static_cast<int>(subImages->size()) || sy < 0 ||
        sy >= static_cast<int>((*subImages)[sx].size())) {
        throw std::out_of_range("Cell " + std::to_string(sx) + "," + std::to_string(sy) + " is outside the sheet");
    }
    (*subImages)[sx][sy]->drawEmbedded(static_cast<float>(x), static_cast<float>(y), static_cast<float>(tw),
                                       static_cast<float>(th));
}

void SpriteSheet::startUse() {
    // Sub-images are cut from the target, so binding goes to the image they belong to.
    if (targetImage) {
        targetImage->startUse();
    } else {
        Image::startUse();
    }
}

void SpriteSheet::endUse() {
    if (targetImage) {
        targetImage->endUse();
    } else {
        Image::endUse();
    }
}

void SpriteSheet::setTexture(std::shared_ptr<Texture> texture) {
    // The texture change goes to the target so the cut cells see it.
    if (targetImage) {
        targetImage->setTexture(std::move(texture));
    } else {
        Image::setTexture(std::move(texture));
    }
}

}  // namespace tavix
