#pragma once
// An image with the place, size and tint it is drawn with.
#include <memory>

#include "org/brenlo/tavix/Color.h"
#include "org/brenlo/tavix/Image.h"

namespace tavix {

class LocatedImage {
public:
    /// At (x, y), at the image's own size, untinted.
    LocatedImage(std::shared_ptr<Image> image, int x, int y)
        : image(std::move(image)),
          x(x),
          y(y),
          width(static_cast<float>(this->image->getWidth())),
          height(static_cast<float>(this->image->getHeight())) {}

    void draw() { image->draw(static_cast<float>(x), static_cast<float>(y), width, height, color); }

    const Color& getColor() const { return color; }
    void setColor(const Color& c) { color = c; }
    int getX() const { return x; }
    void setX(int value) { x = value; }
    int getY() const { return y; }
    void setY(int value) { y = value; }
    float getWidth() const { return width; }
    void setWidth(float value) { width = value; }
    float getHeight() const { return height; }
    void setHeight(float value) { height = value; }

private:
    std::shared_ptr<Image> image;
    int x;
    int y;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float width;
    float height;
};

}  // namespace tavix
