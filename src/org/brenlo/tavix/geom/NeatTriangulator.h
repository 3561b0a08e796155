#pragma once
// Ear clipping over parallel coordinate arrays. Repeated points are pulled apart by tiny raises of y;
// an outline with no ear left (self-intersecting, or degenerate everywhere) is a "Bad polygon".
#include <array>
#include <stdexcept>
#include <vector>

#include "org/brenlo/tavix/geom/Triangulator.h"

namespace tavix {

class NeatTriangulator : public Triangulator {
public:
    static constexpr float EPSILON = 1E-6f;

    NeatTriangulator();

    void addPolyPoint(float x, float y) override;
    int getTriangleCount() const override { return static_cast<int>(triangles.size()); }
    std::array<float, 2> getTrianglePoint(int tri, int index) const override;
    /// Holes are not supported.
    void startHole() override {}
    /// False when the outline was rejected; the triangles emitted before that stay readable.
    bool triangulate() override;
    /// Forgets all points and triangles; the duplicate offset keeps its value.
    void clear();

private:
    struct Triangle {
        std::array<int, 3> v;
    };

    class InternalException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    float area() const;
    void clip();
    bool snip(int u, int v, int w, int nv) const;
    static bool insideTriangle(float ax, float ay, float bx, float by, float cx, float cy, float px, float py);

    std::vector<float> pointsX;
    std::vector<float> pointsY;
    std::vector<int> V;
    std::vector<Triangle> triangles;
    float offset = EPSILON;
};

}  // namespace tavix
