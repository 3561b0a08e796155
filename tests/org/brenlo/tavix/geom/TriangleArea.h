#pragma once
// Areas for checking triangulations: the sum of the triangles' unsigned areas, and the shoelace area of
// an outline.
#include <cmath>
#include <vector>

#include "org/brenlo/tavix/geom/Triangulator.h"

namespace tavix::testing {

inline double triangleArea(const std::array<float, 2>& a, const std::array<float, 2>& b,
                           const std::array<float, 2>& c) {
    return std::abs((double(b[0]) - a[0]) * (double(c[1]) - a[1]) - (double(b[1]) - a[1]) * (double(c[0]) - a[0])) /
           2;
}

inline double triangulatedArea(const Triangulator& t) {
    double sum = 0;
    for (int i = 0; i < t.getTriangleCount(); ++i) {
        sum += triangleArea(t.getTrianglePoint(i, 0), t.getTrianglePoint(i, 1), t.getTrianglePoint(i, 2));
    }
    return sum;
}

/// Unsigned shoelace area of x, y pairs.
inline double outlineArea(const std::vector<float>& xy) {
    double sum = 0;
    std::size_t n = xy.size() / 2;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        sum += double(xy[j * 2]) * xy[i * 2 + 1] - double(xy[i * 2]) * xy[j * 2 + 1];
    }
    return std::abs(sum) / 2;
}

}  // namespace tavix::testing
