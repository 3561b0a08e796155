#pragma once
// An image cut into a grid of equal cells, with optional spacing between cells and a margin around the grid.
// Cells share the texture of the image they are cut from.
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "org/brenlo/tavix/Image.h"

namespace tavix {

class SpriteSheet : public Image {
public:
    SpriteSheet(std::shared_ptr<Image> image, int tw, int th);
    SpriteSheet(std::shared_ptr<Image> image, int tw, int th, int spacing);
    /// Cuts the grid at once; batching and texture replacement go to the given image.
    SpriteSheet(std::shared_ptr<Image> image, int tw, int th, int spacing, int margin);
    SpriteSheet(const std::string& ref, int tw, int th);
    SpriteSheet(const std::string& ref, int tw, int th, int spacing);
    SpriteSheet(const std::string& ref, int tw, int th, const std::optional<Color>& colour);
    /// Loads the image with nearest filtering; the grid is cut at the first initialisation.
    SpriteSheet(const std::string& ref, int tw, int th, const std::optional<Color>& colour, int spacing);
    SpriteSheet(const std::string& name, std::istream& in, int tw, int th);

    void endUse() override;
    void setTexture(std::shared_ptr<Texture> texture) override;
    void startUse() override;

    virtual int getHorizontalCount();
    /// A new sub-image of the cell at column x, row y.
    virtual std::shared_ptr<Image> getSprite(int x, int y);
    using Image::getSubImage;
    /// The cell kept in the grid: the same object on every call.
    virtual std::shared_ptr<Image> getSubImage(int x, int y);
    virtual int getVerticalCount();
    /// Adds cell (sx, sy) at (x, y) to the quad batch opened by startUse.
    virtual void renderInUse(int x, int y, int sx, int sy);

protected:
    void initImpl() override;

private:
    void cutGrid();
    /// Initialises the target and cuts the grid if it does not exist yet.
    void ensureGrid();
    void checkBounds(int x, int y) const;
    Image& target();

    int tw = 0;
    int th = 0;
    int margin = 0;
    std::optional<std::vector<std::vector<std::shared_ptr<Image>>>> subImages;
    int spacing = 0;
    /// The image cells are cut from when it is not the sheet itself.
    std::shared_ptr<Image> targetImage;
};

}  // namespace tavix
