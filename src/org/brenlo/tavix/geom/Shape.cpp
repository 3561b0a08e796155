/*
 * Keeps a shape's outline as a flat x, y list that is rebuilt lazily. Every public query calls
 * checkPoints, which regenerates the outline through the subclass's createPoints and then derives
 * the centre, bounding radius and bounds. Moves shift the stored points, centre and bounds in
 * place instead of regenerating. Moves and refreshes both mark the triangulation stale, and
 * getTriangles rebuilds it from the current points on next use. The geometric tests then work on
 * the refreshed outline: even-odd containment, pairwise edge crossing, exact on-edge and vertex
 * checks, and vertex normals.
 */
#include "org/brenlo/tavix/geom/Shape.h"

#include <cmath>

#include "org/brenlo/tavix/geom/GeomUtil.h"
#include "org/brenlo/tavix/geom/Line.h"
#include "org/brenlo/tavix/geom/NeatTriangulator.h"
#include "org/brenlo/tavix/geom/OverTriangulator.h"
#include "org/brenlo/tavix/geom/Polygon.h"
#include "org/brenlo/tavix/geom/Transform.h"

namespace tavix {

const std::vector<float>& Shape::getPoints() const {
    checkPoints();
    return points;
}

int Shape::getPointCount() const {
    checkPoints();
    return static_cast<int>(points.size() / 2);
}

std::array<float, 2> Shape::getPoint(int index) const {
    checkPoints();
    // at() throws std::out_of_range for an index outside the outline. A negative index is
    // included, because it converts to a huge unsigned value.
    return {points.at(index * 2), points.at(index * 2 + 1)};
}

const std::array<float, 2>& Shape::getCenter() const {
    checkPoints();
    return center;
}

float Shape::getCenterX() const {
    return getCenter()[0];
}

float Shape::getCenterY() const {
    return getCenter()[1];
}

float Shape::getMinX() const {
    checkPoints();
    return minX;
}

float Shape::getMinY() const {
    checkPoints();
    return minY;
}

float Shape::getMaxX() const {
    checkPoints();
    return maxX;
}

float Shape::getMaxY() const {
    checkPoints();
    return maxY;
}

float Shape::getBoundingCircleRadius() const {
    checkPoints();
    return boundingCircleRadius;
}

void Shape::checkPoints() const {
    if (!pointsDirty) {
        return;
    }
    // The order matters: the centre needs the new points, and the radius needs the new centre.
    createPoints();
    findCenter();
    calculateRadius();
    // These bounds replace any that createPoints set. An empty outline keeps the previous bounds.
    if (points.size() >= 2) {
        minX = maxX = points[0];
        minY = maxY = points[1];
        for (std::size_t i = 2; i + 1 < points.size(); i += 2) {
            if (points[i] > maxX) maxX = points[i];
            if (points[i] < minX) minX = points[i];
            if (points[i + 1] > maxY) maxY = points[i + 1];
            if (points[i + 1] < minY) minY = points[i + 1];
        }
    }
    pointsDirty = false;
    // The next getTriangles re-triangulates the new outline.
    trianglesDirty = true;
}

void Shape::findCenter() const {
    // The mean of the vertices, not the area centroid; NaN for an empty outline.
    float sumX = 0.0f, sumY = 0.0f;
    std::size_t n = points.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
        sumX += points[i * 2];
        sumY += points[i * 2 + 1];
    }
    center = {sumX / static_cast<float>(n), sumY / static_cast<float>(n)};
    hasCenter = true;
}

void Shape::calculateRadius() const {
    float largest = 0.0f;
    // The radius is the largest vertex distance from the vertex mean, measured with squared
    // lengths so only one sqrt is taken.
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
        float dx = points[i] - center[0];
        float dy = points[i + 1] - center[1];
        float squared = dx * dx + dy * dy;
        if (squared > largest) largest = squared;
    }
    boundingCircleRadius = std::sqrt(largest);
}

void Shape::calculateTriangles() const {
    if (!trianglesDirty) {
        return;
    }
    // Below three vertices, tris is left as it is.
    if (points.size() >= 6) {
        // The triangulator is shared so that increaseTriangulation can build a refinement from it.
        auto neat = std::make_shared<NeatTriangulator>();
        for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
            neat->addPolyPoint(points[i], points[i + 1]);
        }
        // A rejected outline keeps the triangles found before the rejection.
        neat->triangulate();
        tris = std::move(neat);
    }
    trianglesDirty = false;
}

Triangulator* Shape::getTriangles() const {
    // checkPoints must run first, because it is what marks the triangles stale.
    checkPoints();
    calculateTriangles();
    return tris.get();
}

void Shape::preCache() const {
    getTriangles();
}

void Shape::increaseTriangulation() const {
    checkPoints();
    calculateTriangles();
    if (tris) {
        // Each call wraps the current triangulation in a finer one. The next outline change or
        // move makes calculateTriangles replace it with a fresh triangulation.
        tris = std::make_shared<OverTriangulator>(*tris);
    }
}

bool Shape::contains(float px, float py) const {
    checkPoints();
    std::size_t n = points.size() / 2;
    if (n == 0) {
        return false;
    }
    bool inside = false;
    // Starting from the last vertex makes the closing edge the first one tested. For the square
    // (0,0),(10,0),(10,10),(0,10) and point (5,5), only the edge at y = 10 toggles, so the result
    // is true.
    double xOld = points[n * 2 - 2], yOld = points[n * 2 - 1];
    const double x = px, y = py;
    for (std::size_t i = 0; i < n; ++i) {
        double xNew = points[i * 2], yNew = points[i * 2 + 1];
        double x1, y1, x2, y2;
        if (xNew > xOld) {
            x1 = xOld, y1 = yOld, x2 = xNew, y2 = yNew;
        } else {
            x1 = xNew, y1 = yNew, x2 = xOld, y2 = yOld;
        }
        // The edge spans x half-open and passes below the point.
        if ((xNew < x) == (x <= xOld) && (y - y1) * (x2 - x1) < (y2 - y1) * (x - x1)) {
            inside = !inside;
        }
        xOld = xNew;
        yOld = yNew;
    }
    return inside;
}

bool Shape::contains(const Shape& other) const {
    // Any edge crossing, touching included, means other is not contained, even if all of its
    // vertices are inside.
    if (other.intersects(*this)) {
        return false;
    }
    const auto& theirs = other.getPoints();
    for (std::size_t i = 0; i + 1 < theirs.size(); i += 2) {
        if (!contains(theirs[i], theirs[i + 1])) {
            return false;
        }
    }
    return true;
}

bool Shape::intersects(const Shape& other) const {
    const auto& a = getPoints();
    const auto& b = other.getPoints();
    std::size_t na = a.size() / 2, nb = b.size() / 2;
    // An open outline has one edge fewer, since its last vertex does not join the first. The
    // modulo below supplies the closing edge.
    std::size_t edgesA = closed() ? na : (na > 0 ? na - 1 : 0);
    std::size_t edgesB = other.closed() ? nb : (nb > 0 ? nb - 1 : 0);
    for (std::size_t i = 0; i < edgesA; ++i) {
        std::size_t in = (i + 1) % na;
        double x1 = a[i * 2], y1 = a[i * 2 + 1], x2 = a[in * 2], y2 = a[in * 2 + 1];
        for (std::size_t j = 0; j < edgesB; ++j) {
            std::size_t jn = (j + 1) % nb;
            double x3 = b[j * 2], y3 = b[j * 2 + 1], x4 = b[jn * 2], y4 = b[jn * 2 + 1];
            // d is the cross product of the two edge directions. For (0,0)-(10,0) against
            // (5,-5)-(5,5), d = 100 and uA = uB = 0.5, so the edges cross.
            double d = (y4 - y3) * (x2 - x1) - (x4 - x3) * (y2 - y1);
            if (d == 0.0) {
                continue;  // parallel edges never count, even when they overlap
            }
            double uA = ((x4 - x3) * (y1 - y3) - (y4 - y3) * (x1 - x3)) / d;
            double uB = ((x2 - x1) * (y1 - y3) - (y2 - y1) * (x1 - x3)) / d;
            // Both ranges are closed, so edges meeting only at an endpoint count as intersecting.
            if (uA >= 0.0 && uA <= 1.0 && uB >= 0.0 && uB <= 1.0) {
                return true;
            }
        }
    }
    return false;
}

bool Shape::includes(float px, float py) const {
    checkPoints();
    std::size_t n = points.size() / 2;
    if (n == 0) {
        return false;
    }
    Line edge(0, 0, 0, 0);
    Vector2f point(px, py);
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t next = (i + 1) % n;
        // One Line is reused for every edge, the closing edge included.
        edge.set(points[i * 2], points[i * 2 + 1], points[next * 2], points[next * 2 + 1]);
        if (edge.on(point)) {
            return true;
        }
    }
    return false;
}

bool Shape::hasVertex(float px, float py) const {
    checkPoints();
    return indexOf(px, py) >= 0;
}

int Shape::indexOf(float px, float py) const {
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
        // The comparison is exact floating-point equality, so a vertex that is off by any rounding
        // error is not found.
        if (points[i] == px && points[i + 1] == py) {
            return static_cast<int>(i / 2);
        }
    }
    return -1;
}

std::array<float, 2> Shape::getNormal(const std::array<float, 2>& start, const std::array<float, 2>& end) {
    // start (0,0) and end (10,0) give (0, -1). Equal points give len 0 and a NaN result.
    float dx = start[0] - end[0];
    float dy = start[1] - end[1];
    float len = std::sqrt(dx * dx + dy * dy);
    return {-dy / len, dx / len};
}

std::array<float, 2> Shape::getNormal(int index) const {
    int count = getPointCount();
    std::array<float, 2> current = getPoint(index);
    // Neighbours wrap around the outline. At an open end, the wrapped edge is computed but then
    // discarded.
    std::array<float, 2> prev = getPoint(index - 1 < 0 ? count - 1 : index - 1);
    std::array<float, 2> next = getPoint(index + 1 >= count ? 0 : index + 1);
    std::array<float, 2> n1 = getNormal(prev, current);
    std::array<float, 2> n2 = getNormal(current, next);
    if (!closed()) {
        if (index == 0) return n2;
        if (index == count - 1) return n1;
    }
    // At (10,0) of the square above, n1 = (0,-1) and n2 = (1,0). Their mean normalises to about
    // (0.707, -0.707).
    float mx = (n1[0] + n2[0]) / 2;
    float my = (n1[1] + n2[1]) / 2;
    float len = std::sqrt(mx * mx + my * my);
    return {mx / len, my / len};
}

std::vector<std::unique_ptr<Shape>> Shape::union_(const Shape& other) const {
    // Each call uses a fresh GeomUtil, so no state carries over between operations.
    return GeomUtil().union_(*this, other);
}

std::vector<std::unique_ptr<Shape>> Shape::subtract(const Shape& other) const {
    return GeomUtil().subtract(*this, other);
}

std::unique_ptr<Shape> Shape::outlineThrough(const Transform& t) const {
    checkPoints();
    std::vector<float> mapped(points.size());
    t.transform(points, 0, mapped, 0, static_cast<int>(points.size() / 2));
    auto result = std::make_unique<Polygon>(mapped);
    result->getPoints();  // refreshed at once, so its centre and bounds are ready
    return result;
}

std::unique_ptr<Shape> Shape::prune() const {
    auto result = std::make_unique<Polygon>();
    int count = getPointCount();
    for (int i = 0; i < count; ++i) {
        std::array<float, 2> prev = getPoint(i - 1 < 0 ? count - 1 : i - 1);
        std::array<float, 2> current = getPoint(i);
        std::array<float, 2> next = getPoint(i + 1 >= count ? 0 : i + 1);
        // Each edge is reduced to a unit direction. A vertex whose incoming and outgoing
        // directions match exactly lies in the middle of a straight run and is dropped.
        float dx1 = current[0] - prev[0], dy1 = current[1] - prev[1];
        float len1 = std::sqrt(dx1 * dx1 + dy1 * dy1);
        float dx2 = next[0] - current[0], dy2 = next[1] - current[1];
        float len2 = std::sqrt(dx2 * dx2 + dy2 * dy2);
        dx1 /= len1, dy1 /= len1, dx2 /= len2, dy2 /= len2;
        // A NaN direction (a zero-length edge) always differs, so such a vertex is kept.
        if (dx1 != dx2 || dy1 != dy2) {
            // For (0,0),(5,0),(10,0),(10,10), the vertex (5,0) has direction (1,0) on both sides
            // and is skipped. The default Polygon refuses duplicates, so a repeated corner is
            // added only once.
            result->addPoint(current[0], current[1]);
        }
    }
    return result;
}

void Shape::moveBy(int axis, float delta) {
    if (!hasCenter) {
        // An outline must exist before it can be shifted.
        checkPoints();
    }
    // axis 0 starts at the first x and axis 1 at the first y, and each step of 2 stays on that
    // axis.
    for (std::size_t i = axis; i < points.size(); i += 2) {
        points[i] += delta;
    }
    center[axis] += delta;
    if (axis == 0) {
        maxX += delta;
        minX += delta;
    } else {
        maxY += delta;
        minY += delta;
    }
    // The triangles must be rebuilt, but the outline is not regenerated.
    trianglesDirty = true;
}

void Shape::setX(float nx) {
    if (nx != x) {  // a NaN always differs
        float dx = nx - x;
        x = nx;
        moveBy(0, dx);
    }
}

void Shape::setY(float ny) {
    if (ny != y) {
        float dy = ny - y;
        y = ny;
        moveBy(1, dy);
    }
}

void Shape::setLocation(float nx, float ny) {
    setX(nx);
    setY(ny);
}

void Shape::setLocation(const Vector2f& location) {
    setLocation(location.x, location.y);
}

void Shape::setCenterX(float cx) {
    if (!hasCenter) {
        checkPoints();
    }
    // x = 0 with centre 5 and cx = 20 gives setX(15), which moves the centre by the same 15.
    setX(x + (cx - getCenterX()));
}

void Shape::setCenterY(float cy) {
    if (!hasCenter) {
        checkPoints();
    }
    setY(y + (cy - getCenterY()));
}

}  // namespace tavix
