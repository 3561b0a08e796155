/*
 * Stores outline points in two coordinate arrays and hands them to earclipping::clip, which
 * reports each triangle as three indices into those arrays; getTrianglePoint maps the indices back
 * to coordinates.
 */
#include "org/brenlo/tavix/geom/NeatTriangulator.h"

#include "org/brenlo/tavix/geom/EarClipping.h"

namespace tavix {

namespace {
constexpr std::size_t INITIAL_CAPACITY = 100;
}

NeatTriangulator::NeatTriangulator() {
    pointsX.reserve(INITIAL_CAPACITY);
    pointsY.reserve(INITIAL_CAPACITY);
    triangles.reserve(INITIAL_CAPACITY);
}

void NeatTriangulator::addPolyPoint(float x, float y) {
    // A point equal to an earlier one is raised a little, so no two points ever coincide.
    for (std::size_t i = 0; i < pointsX.size(); ++i) {
        // The raise grows with each use: adding (0,0) three times gives y values of 0, 1e-6 and
        // 2e-6.
        if (pointsX[i] == x && pointsY[i] == y) {
            y += offset;
            offset += EPSILON;
        }
    }
    pointsX.push_back(x);
    pointsY.push_back(y);
}

std::array<float, 2> NeatTriangulator::getTrianglePoint(int tri, int index) const {
    int vertex = triangles.at(tri).v.at(index);
    return {pointsX[vertex], pointsY[vertex]};
}

void NeatTriangulator::clear() {
    pointsX.clear();
    pointsY.clear();
    triangles.clear();
}

bool NeatTriangulator::triangulate() {
    int n = static_cast<int>(pointsX.size());
    // With fewer than three points, nothing is cleared, so earlier triangles stay readable.
    if (n < 3) {
        return true;
    }
    // Triangles from earlier calls are dropped before clipping.
    triangles.clear();
    return earclipping::clip(
        n, [this](int i) { return pointsX[i]; }, [this](int i) { return pointsY[i]; }, EPSILON,
        [this](int a, int b, int c) { triangles.push_back(Triangle{{a, b, c}}); });
}

}  // namespace tavix
