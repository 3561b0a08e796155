#pragma once
// Ear clipping over parallel coordinate arrays. Repeated points are pulled apart by tiny raises of y;
// an outline with no ear left (self-intersecting, or degenerate everywhere) is rejected.
#include <array>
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

    std::vector<float> pointsX;
    std::vector<float> pointsY;
    std::vector<Triangle> triangles;
    float offset = EPSILON;
};

}  // namespace tavix
