#pragma once
// An axis-aligned rectangle; (x, y) is the top-left corner. Its outline runs through the pixel centres
// of the integer rectangle, and its own point test is open: the four sides are outside.
#include <string>

#include "org/brenlo/tavix/geom/Shape.h"

namespace tavix {

class Rectangle : public Shape {
public:
    Rectangle(float x, float y, float width, float height);
    Rectangle(const Rectangle&) = default;
    Rectangle& operator=(const Rectangle&) = default;

    float getWidth() const override { return width; }
    float getHeight() const override { return height; }
    virtual void setWidth(float w);
    virtual void setHeight(float h);
    void setSize(float w, float h);
    void setBounds(float nx, float ny, float w, float h);
    void setBounds(const Rectangle& other);
    /// Grows by h on the left and on the right and by v at the top and at the bottom.
    void grow(float h, float v);
    /// Grows by the given factors of the current size: h = 1.5 makes a width of 100 into 200.
    void scaleGrow(float h, float v);

    using Shape::contains;
    /// Strictly inside, read from the stored bounds without a refresh.
    bool contains(float px, float py) const override;
    /// The closed test rx <= px <= rx + width, ry <= py <= ry + height.
    static bool contains(float px, float py, float rx, float ry, float width, float height);
    /// Rectangles that only touch intersect.
    bool intersects(const Shape& other) const override;

    std::unique_ptr<Shape> transform(const Transform& t) const override;
    std::string toString() const;

protected:
    void createPoints() const override;

    float width;
    float height;
};

}  // namespace tavix
