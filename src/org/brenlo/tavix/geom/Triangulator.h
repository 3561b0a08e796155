#pragma once
// Turns a polygon outline into triangles: points are added in outline order, triangulate() runs once,
// then the triangles are read.
#include <array>

namespace tavix {

class Triangulator {
public:
    virtual ~Triangulator() = default;

    virtual void addPolyPoint(float x, float y) = 0;
    virtual int getTriangleCount() const = 0;
    /// Corner index (0, 1 or 2) of triangle tri as {x, y}.
    virtual std::array<float, 2> getTrianglePoint(int tri, int index) const = 0;
    /// Later points describe a hole; implementations without hole support ignore it.
    virtual void startHole() = 0;
    /// True when the triangles are complete.
    virtual bool triangulate() = 0;
};

}  // namespace tavix
