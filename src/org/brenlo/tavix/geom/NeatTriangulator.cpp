#include "org/brenlo/tavix/geom/NeatTriangulator.h"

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

float NeatTriangulator::area() const {
    int n = static_cast<int>(pointsX.size());
    float a = 0.0f;
    for (int p = n - 1, q = 0; q < n; p = q++) {
        a += pointsX[p] * pointsY[q] - pointsX[q] * pointsY[p];
    }
    return a * 0.5f;
}

bool NeatTriangulator::triangulate() {
    try {
        clip();
        return true;
    } catch (const InternalException&) {
        return false;
    }
}

void NeatTriangulator::clip() {
    int n = static_cast<int>(pointsX.size());
    if (n < 3) {
        return;
    }
    triangles.clear();
    V.assign(n, 0);
    // The working list always runs counter-clockwise in mathematical orientation.
    bool keepOrder = area() > 0.0f;
    for (int i = 0; i < n; ++i) {
        V[i] = keepOrder ? i : n - 1 - i;
    }

    int nv = n;
    // Each ear resets the budget, so the loop ends after at most 2 * nv idle steps per ear.
    int count = 2 * nv;
    for (int v = nv - 1; nv > 2;) {
        if (count <= 0) {
            throw InternalException("Bad polygon");
        }
        --count;
        int u = v;
        if (u >= nv) {
            u = 0;
        }
        v = u + 1;
        if (v >= nv) {
            v = 0;
        }
        int w = v + 1;
        if (w >= nv) {
            w = 0;
        }
        if (snip(u, v, w, nv)) {
            triangles.push_back(Triangle{{V[u], V[v], V[w]}});
            V.erase(V.begin() + v);
            --nv;
            count = 2 * nv;
        }
    }
}

bool NeatTriangulator::snip(int u, int v, int w, int nv) const {
    float ax = pointsX[V[u]], ay = pointsY[V[u]];
    float bx = pointsX[V[v]], by = pointsY[V[v]];
    float cx = pointsX[V[w]], cy = pointsY[V[w]];
    // Reflex, collinear and nearly flat corners are never ears.
    if (EPSILON > (bx - ax) * (cy - ay) - (by - ay) * (cx - ax)) {
        return false;
    }
    for (int p = 0; p < nv; ++p) {
        if (p == u || p == v || p == w) {
            continue;
        }
        if (insideTriangle(ax, ay, bx, by, cx, cy, pointsX[V[p]], pointsY[V[p]])) {
            return false;
        }
    }
    return true;
}

bool NeatTriangulator::insideTriangle(float ax, float ay, float bx, float by, float cx, float cy, float px,
                                      float py) {
    // Points on an edge or at a corner count as inside.
    float e1x = cx - bx, e1y = cy - by;
    float e2x = ax - cx, e2y = ay - cy;
    float e3x = bx - ax, e3y = by - ay;
    float q1x = px - ax, q1y = py - ay;
    float q2x = px - bx, q2y = py - by;
    float q3x = px - cx, q3y = py - cy;
    return e1x * q2y - e1y * q2x >= 0.0f && e3x * q1y - e3y * q1x >= 0.0f && e2x * q3y - e2y * q3x >= 0.0f;
}

}  // namespace tavix
