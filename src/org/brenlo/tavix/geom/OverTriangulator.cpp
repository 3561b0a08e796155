/*
 * Reads every source triangle once through its corner access and stores its six smaller triangles
 * as flat triples of corners. After construction the object ignores added points and holes, and
 * triangulate changes nothing.
 */
#include "org/brenlo/tavix/geom/OverTriangulator.h"

#include <stdexcept>
#include <string>

namespace tavix {

namespace {
using Point = std::array<float, 2>;

Point midpoint(const Point& a, const Point& b) {
    return {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2};
}
}  // namespace

OverTriangulator::OverTriangulator(const Triangulator& source) {
    int count = source.getTriangleCount();
    // Six triangles of three corners make 18 stored corners per source triangle.
    triangles.reserve(static_cast<std::size_t>(count) * 18);
    for (int t = 0; t < count; ++t) {
        Point p0 = source.getTrianglePoint(t, 0);
        Point p1 = source.getTrianglePoint(t, 1);
        Point p2 = source.getTrianglePoint(t, 2);
        Point g = {(p0[0] + p1[0] + p2[0]) / 3, (p0[1] + p1[1] + p2[1]) / 3};
        Point m01 = midpoint(p0, p1);
        Point m12 = midpoint(p1, p2);
        Point m20 = midpoint(p2, p0);
        // Each small triangle is the centroid followed by two points running along one edge in the
        // source's corner order, so all six keep the source triangle's winding.
        for (const Point& corner : {g, m01, p1, g, m12, p2, g, m20, p0, g, p0, m01, g, p1, m12, g, p2, m20}) {
            triangles.push_back(corner);
        }
    }
}

std::array<float, 2> OverTriangulator::getTrianglePoint(int tri, int index) const {
    if (index < 0 || index > 2) {
        throw std::out_of_range("triangle corner " + std::to_string(index));
    }
    return triangles.at(static_cast<std::size_t>(tri) * 3 + static_cast<std::size_t>(index));
}

}  // namespace tavix
