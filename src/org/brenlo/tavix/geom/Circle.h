#pragma once
// A circle: an ellipse with equal radii that answers point and intersection tests by distance rather
// than by its sampled outline. It decides its own intersection with rectangles, from either side.
#include "org/brenlo/tavix/geom/Ellipse.h"

namespace tavix {

class Rectangle;

class Circle : public Ellipse {
public:
    Circle(float cx, float cy, float radius);
    Circle(float cx, float cy, float radius, int segmentCount);

    float getRadius() const { return radius; }
    void setRadius(float r);

    /// From the fields, without a refresh.
    float getCenterX() const override { return x + radius; }
    float getCenterY() const override { return y + radius; }

    using Shape::contains;
    /// Within the circle or on its rim.
    bool contains(float px, float py) const override;
    /// Circles by distance (touching counts), rectangles by their sides, other shapes by their edges.
    bool intersects(const Shape& other) const override;
    /// The rectangle holds the centre, or one of its sides passes closer than the radius.
    bool intersects(const Rectangle& rectangle) const;

    bool decidesRectangleIntersection() const override { return true; }

protected:
    void findCenter() const override;
    void calculateRadius() const override;

private:
    /// Whether circles of radius r1 at (x1, y1) and r2 at (x2, y2) meet or touch.
    static bool circlesMeet(float x1, float y1, float r1, float x2, float y2, float r2);

    float radius;
};

}  // namespace tavix
