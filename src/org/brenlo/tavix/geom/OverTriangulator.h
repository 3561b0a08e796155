#pragma once
// A finer triangulation of another: every source triangle becomes six that fan around its centroid
// through the midpoints of its edges. A snapshot, built at construction.
#include <array>
#include <vector>

#include "org/brenlo/tavix/geom/Triangulator.h"

namespace tavix {

class OverTriangulator : public Triangulator {
public:
    /// source must already be triangulated.
    explicit OverTriangulator(const Triangulator& source);

    void addPolyPoint(float, float) override {}
    int getTriangleCount() const override { return static_cast<int>(triangles.size() / 3); }
    std::array<float, 2> getTrianglePoint(int tri, int index) const override;
    void startHole() override {}
    bool triangulate() override { return true; }

private:
    /// Three corners per triangle.
    std::vector<std::array<float, 2>> triangles;
};

}  // namespace tavix
