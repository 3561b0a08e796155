#pragma once
// The ear clipping shared by the triangulators over simple outlines: vertices are read through x(i) and
// y(i), and each ear found is handed to emit(a, b, c) as three vertex indices.
#include <vector>

namespace tavix::earclipping {

/// Points on an edge or at a corner count as inside, so a vertex touching a candidate ear blocks it.
inline bool insideTriangle(float ax, float ay, float bx, float by, float cx, float cy, float px, float py) {
    float e1x = cx - bx, e1y = cy - by;
    float e2x = ax - cx, e2y = ay - cy;
    float e3x = bx - ax, e3y = by - ay;
    float q1x = px - ax, q1y = py - ay;
    float q2x = px - bx, q2y = py - by;
    float q3x = px - cx, q3y = py - cy;
    return e1x * q2y - e1y * q2x >= 0.0f && e3x * q1y - e3y * q1x >= 0.0f && e2x * q3y - e2y * q3x >= 0.0f;
}

/// Clips the n vertices; false when 2 * nv steps in a row find no ear (a self-crossing outline, or one
/// whose corners are all flatter than epsilon). The ears emitted before that stay emitted.
template <class X, class Y, class Emit>
bool clip(int n, X x, Y y, float epsilon, Emit emit) {
    // The working list always runs counter-clockwise in mathematical orientation.
    float area = 0.0f;
    for (int p = n - 1, q = 0; q < n; p = q++) {
        area += x(p) * y(q) - x(q) * y(p);
    }
    std::vector<int> V(n);
    for (int i = 0; i < n; ++i) {
        V[i] = area * 0.5f > 0.0f ? i : n - 1 - i;
    }
    auto snip = [&](int u, int v, int w, int nv) {
        float ax = x(V[u]), ay = y(V[u]);
        float bx = x(V[v]), by = y(V[v]);
        float cx = x(V[w]), cy = y(V[w]);
        // Reflex, collinear and nearly flat corners are never ears.
        if (epsilon > (bx - ax) * (cy - ay) - (by - ay) * (cx - ax)) {
            return false;
        }
        for (int p = 0; p < nv; ++p) {
            if (p != u && p != v && p != w && insideTriangle(ax, ay, bx, by, cx, cy, x(V[p]), y(V[p]))) {
                return false;
            }
        }
        return true;
    };
    int nv = n;
    // Each ear resets the budget, so the loop ends after at most 2 * nv idle steps per ear.
    int count = 2 * nv;
    for (int v = nv - 1; nv > 2;) {
        if (count <= 0) {
            return false;
        }
        --count;
        int u = v;
        if (u >= nv) u = 0;
        v = u + 1;
        if (v >= nv) v = 0;
        int w = v + 1;
        if (w >= nv) w = 0;
        if (snip(u, v, w, nv)) {
            emit(V[u], V[v], V[w]);
            V.erase(V.begin() + v);
            --nv;
            count = 2 * nv;
        }
    }
    return true;
}

}  // namespace tavix::earclipping
