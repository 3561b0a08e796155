/*
 * Holds a polygon as a flat list of x, y pairs and keeps its bounds up to date as points come in.
 * Both ways of adding points also refresh the center and radius and mark the points dirty.
 * transform and copy build new polygons from the coordinates.
 */
#include "org/brenlo/tavix/geom/Polygon.h"

#include <limits>

#include "org/brenlo/tavix/geom/Transform.h"

namespace tavix {

Polygon::Polygon() {
    // Reported as the bounds of an empty polygon; the first point replaces all four.
    maxX = maxY = -std::numeric_limits<float>::denorm_min();
    // The minima start at the largest float and the maxima just below zero.
    minX = minY = std::numeric_limits<float>::max();
}

Polygon::Polygon(std::span<const float> coords) : Polygon() {
    // An odd trailing coordinate is dropped: five floats give two points.
    points.assign(coords.begin(), coords.begin() + (coords.size() / 2) * 2);
    if (!points.empty()) {
        minX = maxX = points[0];
        minY = maxY = points[1];
        for (std::size_t i = 2; i < points.size(); i += 2) {
            if (points[i] < minX) minX = points[i];
            if (points[i] > maxX) maxX = points[i];
            if (points[i + 1] < minY) minY = points[i + 1];
            if (points[i + 1] > maxY) maxY = points[i + 1];
        }
        // The position is the lower corner of the bounds; with no points it is left unchanged.
        x = minX;
        y = minY;
    }
    findCenter();
    calculateRadius();
    pointsDirty = true;
}

void Polygon::addPoint(float px, float py) {
    // A repeated vertex is skipped unless allowDups is set.
    if (hasVertex(px, py) && !allowDups) {
        return;
    }
    if (points.empty()) {
        minX = maxX = px;
        minY = maxY = py;
    } else {
        if (px > maxX) maxX = px;
        if (py > maxY) maxY = py;
        if (px < minX) minX = px;
        if (py < minY) minY = py;
    }
    points.push_back(px);
    points.push_back(py);
    findCenter();
    calculateRadius();
    pointsDirty = true;
}

Polygon Polygon::copy() const {
    // The coordinates go through the span constructor, so bounds, center and radius are rebuilt
    // from them.
    return Polygon(std::span<const float>(points));
}

void Polygon::setX(float nx) {
    Shape::setX(nx);
    pointsDirty = false;
}

void Polygon::setY(float ny) {
    Shape::setY(ny);
    pointsDirty = false;
}

std::unique_ptr<Shape> Polygon::transform(const Transform& t) const {
    auto result = std::make_unique<Polygon>();
    result->points.resize(points.size());
    // Every point is mapped in one call, from offset 0 into offset 0; only the center is
    // recomputed for the copy, so its bounds keep the empty-polygon values.
    t.transform(points, 0, result->points, 0, static_cast<int>(points.size() / 2));
    result->findCenter();
    result->closed_ = closed_;
    return result;
}

}  // namespace tavix
