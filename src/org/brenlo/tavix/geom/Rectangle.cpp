/*
 * Holds an axis-aligned rectangle as a top-left corner plus width and height, and builds its
 * four-vertex outline from them when needed. The setters change the parameters and mark the
 * outline stale, so the next query through Shape rebuilds it with createPoints. The point and
 * rectangle tests read the stored bounds or parameters directly. Other shapes fall back to Shape's
 * general edge test.
 */
#include "org/brenlo/tavix/geom/Rectangle.h"

#include "org/brenlo/tavix/util/FloatText.h"
#include "org/brenlo/tavix/geom/Transform.h"

namespace tavix {

Rectangle::Rectangle(float nx, float ny, float w, float h) : width(w), height(h) {
    x = nx;
    y = ny;
    maxX = nx + w;
    maxY = ny + h;
    // The outline is built here, while the dynamic type is still Rectangle, so a subclass that
    // wants a different outline must mark it stale again afterwards.
    checkPoints();
}

void Rectangle::setWidth(float w) {
    if (w != width) {
        // The outline is rebuilt from the new width at the next query.
        pointsDirty = true;
        width = w;
        maxX = x + w;
    }
}

void Rectangle::setHeight(float h) {
    if (h != height) {
        pointsDirty = true;
        height = h;
        maxY = y + h;
    }
}

void Rectangle::setSize(float w, float h) {
    setWidth(w);
    setHeight(h);
}

void Rectangle::setBounds(float nx, float ny, float w, float h) {
    setX(nx);
    setY(ny);
    setSize(w, h);
}

void Rectangle::setBounds(const Rectangle& other) {
    setBounds(other.getX(), other.getY(), other.getWidth(), other.getHeight());
}

void Rectangle::grow(float h, float v) {
    setX(getX() - h);
    setY(getY() - v);
    setWidth(getWidth() + h * 2);
    setHeight(getHeight() + v * 2);
}

void Rectangle::scaleGrow(float h, float v) {
    // The factor applies to the margin added on each side: width 40 with h = 2 grows by 40 per
    // side and gives 120, so the new width is width * (2h - 1).
    grow(getWidth() * (h - 1), getHeight() * (v - 1));
}

bool Rectangle::contains(float px, float py) const {
    // maxX is x + width - 1 after a refresh, so this is x < px < x + width.
    if (px <= x || py <= y) {
        return false;
    }
    if (px >= maxX + 1 || py >= maxY + 1) {
        return false;
    }
    return true;
}

bool Rectangle::contains(float px, float py, float rx, float ry, float w, float h) {
    return px >= rx && py >= ry && px <= rx + w && py <= ry + h;
}

bool Rectangle::intersects(const Shape& other) const {
    if (other.decidesRectangleIntersection()) {
        return other.intersects(*this);
    }
    if (const auto* r = dynamic_cast<const Rectangle*>(&other)) {
        // The intervals are closed. x = 0 with width 10 against r->x = 10 gives 10 < 10, which is
        // false, so rectangles that share an edge intersect.
        if (x > r->x + r->width || x + width < r->x) {
            return false;
        }
        if (y > r->y + r->height || y + height < r->y) {
            return false;
        }
        return true;
    }
    return Shape::intersects(other);
}

void Rectangle::createPoints() const {
    // For x = 0 and width 10, the corners sit at 0 and 9.
    float right = x + width - 1;
    float bottom = y + height - 1;
    points = {x, y, right, y, right, bottom, x, bottom};
    maxX = right;
    maxY = bottom;
    minX = x;
    minY = y;
    findCenter();
    calculateRadius();
}

std::unique_ptr<Shape> Rectangle::transform(const Transform& t) const {
    return outlineThrough(t);
}

std::string Rectangle::toString() const {
    return "[Rectangle " + FloatText::toString(width) + "x" + FloatText::toString(height) + "]";
}

}  // namespace tavix
