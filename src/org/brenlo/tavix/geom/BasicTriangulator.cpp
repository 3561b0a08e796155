/*
 * Collects polygon points and splits the polygon into triangles with earclipping::clip. Each
 * triangle it reports as three indices is stored as three consecutive points. triangulate must run
 * before the triangle getters, which throw std::logic_error otherwise.
 */
#include "org/brenlo/tavix/geom/BasicTriangulator.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "org/brenlo/tavix/geom/EarClipping.h"

namespace tavix {

void BasicTriangulator::addPolyPoint(float x, float y) {
    Point p{x, y};
    // A point equal to any earlier one is dropped, not only one equal to the last, so a closing
    // point that repeats the first is left out.
    if (std::find(poly.begin(), poly.end(), p) == poly.end()) {
        poly.push_back(p);
    }
}

void BasicTriangulator::checkTried() const {
    if (!tried) {
        throw std::logic_error("Call triangulate() before accessing triangles");
    }
}

int BasicTriangulator::getTriangleCount() const {
    checkTried();
    // Three stored points make one triangle; for example, 12 points give 4 triangles.
    return static_cast<int>(tris.size() / 3);
}

std::array<float, 2> BasicTriangulator::getTrianglePoint(int tri, int index) const {
    checkTried();
    if (index < 0 || index > 2) {
        throw std::out_of_range("triangle corner " + std::to_string(index));
    }
    // at throws std::out_of_range for a triangle past the end; for example, triangle 2, corner 1
    // reads stored point 7.
    const Point& p = tris.at(static_cast<std::size_t>(tri) * 3 + static_cast<std::size_t>(index));
    return {p.x, p.y};
}

std::array<float, 2> BasicTriangulator::getPolyPoint(int index) const {
    const Point& p = poly.at(index);
    return {p.x, p.y};
}

bool BasicTriangulator::triangulate() {
    tried = true;
    return process();
}

bool BasicTriangulator::process() {
    tris.clear();
    int n = static_cast<int>(poly.size());
    // With fewer than three distinct points there are no triangles. tried is already set, so the
    // getters then report zero triangles instead of throwing.
    if (n < 3) {
        return false;
    }
    return earclipping::clip(
        n, [this](int i) { return poly[i].x; }, [this](int i) { return poly[i].y; }, EPSILON,
        [this](int a, int b, int c) {
            tris.push_back(poly[a]);
            tris.push_back(poly[b]);
            tris.push_back(poly[c]);
        });
}

}  // namespace tavix
