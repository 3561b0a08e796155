/*
 * Implements the circle's distance-based tests and keeps its corner, centre and bounding radius in
 * step with its single radius. Construction delegates to the ellipse and then overwrites the
 * corner, centre and bounding radius from the circle's own radius. setRadius passes the new radius
 * on to both ellipse radii. Point containment is a circle test against a circle of radius zero,
 * and intersection picks circle, rectangle or the generic Shape test by the other shape's dynamic
 * type.
 */
#include "org/brenlo/tavix/geom/Circle.h"

#include <cmath>

#include "org/brenlo/tavix/geom/Line.h"
#include "org/brenlo/tavix/geom/Rectangle.h"

namespace tavix {

Circle::Circle(float cx, float cy, float r) : Circle(cx, cy, r, DEFAULT_SEGMENT_COUNT) {}

Circle::Circle(float cx, float cy, float r, int segments) : Ellipse(cx, cy, r, r, segments), radius(r) {
    // The ellipse's refresh ran before radius was set; the circle's own values follow here.
    x = cx - r;
    y = cy - r;
    boundingCircleRadius = r;
    center = {cx, cy};
}

// An equal radius changes nothing. Because (x, y) stays the bounding-box corner, the centre moves
// with the radius: corner (0, 0) with radius 2 has its centre at (2, 2), and radius 3 moves it to
// (3, 3).
void Circle::setRadius(float r) {
    if (r != radius) {
        pointsDirty = true;
        radius = r;
        setRadii(r, r);
    }
}

void Circle::findCenter() const {
    center = {x + radius, y + radius};
    hasCenter = true;
}

void Circle::calculateRadius() const {
    boundingCircleRadius = radius;
}

// The axis checks reject distant pairs before any squaring. Touching counts because the last test
// is <=: r1 = 1, r2 = 2 and dx = 3 give 9 <= 9.
bool Circle::circlesMeet(float x1, float y1, float r1, float x2, float y2, float r2) {
    float reach = r1 + r2;
    float dx = x2 - x1;
    float dy = y2 - y1;
    if (std::abs(dx) > reach || std::abs(dy) > reach) {
        return false;
    }
    return dx * dx + dy * dy <= reach * reach;
}

bool Circle::contains(float px, float py) const {
    // A point is a circle of radius 0.
    return circlesMeet(getCenterX(), getCenterY(), radius, px, py, 0.0f);
}

bool Circle::intersects(const Shape& other) const {
    if (const auto* circle = dynamic_cast<const Circle*>(&other)) {
        return circlesMeet(getCenterX(), getCenterY(), radius, circle->getCenterX(), circle->getCenterY(),
                           circle->radius);
    }
    if (const auto* rectangle = dynamic_cast<const Rectangle*>(&other)) {
        return intersects(*rectangle);
    }
    return Shape::intersects(other);
}

// A rectangle wholly inside the circle passes because its sides lie nearer than the radius. A side
// exactly at the radius (tangent) fails the strict <, unlike touching circles.
bool Circle::intersects(const Rectangle& rectangle) const {
    Vector2f middle(getCenterX(), getCenterY());
    if (rectangle.contains(middle.x, middle.y)) {
        return true;
    }
    float x1 = rectangle.getX(), y1 = rectangle.getY();
    float x2 = x1 + rectangle.getWidth(), y2 = y1 + rectangle.getHeight();
    const Line sides[] = {Line(x1, y1, x2, y1), Line(x2, y1, x2, y2), Line(x2, y2, x1, y2), Line(x1, y2, x1, y1)};
    float reachSquared = radius * radius;
    for (const Line& side : sides) {
        if (side.distanceSquared(middle) < reachSquared) {
            return true;
        }
    }
    return false;
}

}  // namespace tavix
