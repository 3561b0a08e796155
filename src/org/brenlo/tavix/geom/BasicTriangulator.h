#pragma once
// Ear clipping over point objects. Repeated vertices are dropped as they are added; triangles can be read
// only after triangulate() has run.
#include <array>
#include <vector>

#include "org/brenlo/tavix/geom/Triangulator.h"

namespace tavix {

class BasicTriangulator : public Triangulator {
public:
    static constexpr float EPSILON = 1E-10f;

    struct Point {
        float x;
        float y;
        bool operator==(const Point& other) const { return x == other.x && y == other.y; }
    };

    /// Ignored when an equal point was added before.
    void addPolyPoint(float x, float y) override;
    /// Throws std::logic_error before triangulate().
    int getTriangleCount() const override;
    /// Throws std::logic_error before triangulate().
    std::array<float, 2> getTrianglePoint(int tri, int index) const override;
    /// Holes are not supported.
    void startHole() override {}
    /// False for fewer than three points or when no ear is left to clip.
    bool triangulate() override;

    int getPolyPointCount() const { return static_cast<int>(poly.size()); }
    std::array<float, 2> getPolyPoint(int index) const;

private:
    void checkTried() const;
    bool process();

    std::vector<Point> poly;
    std::vector<Point> tris;
    bool tried = false;
};

}  // namespace tavix
