#pragma once
// An outline drawn with a pen: straight and cubic pieces are appended from the pen position. Holes are
// drawn the same way after startHole; they are kept and transformed with the path but are not part of
// its outline.
#include <array>
#include <optional>
#include <vector>

#include "org/brenlo/tavix/geom/Shape.h"

namespace tavix {

class Path : public Shape {
public:
    using Points = std::vector<std::array<float, 2>>;

    static constexpr int DEFAULT_CURVE_SEGMENTS = 30;

    /// A path whose outline and pen start at (sx, sy).
    Path(float sx, float sy);

    /// Only changes how the last edge is treated.
    void close() { closed_ = true; }
    bool closed() const override { return closed_; }

    void lineTo(float px, float py);
    void curveTo(float px, float py, float cx1, float cy1, float cx2, float cy2);
    /// A cubic piece from the pen to (px, py), sampled into exactly segments points after the pen; nothing
    /// when the pen already stands at (px, py).
    void curveTo(float px, float py, float cx1, float cy1, float cx2, float cy2, int segments);
    /// Later pieces go into a new hole; the position given is not used.
    void startHole(float sx, float sy);

    /// The holes drawn so far, in the order started.
    const std::vector<Points>& getHoles() const { return holes; }

    /// Passes the outline, the holes and the pen through t.
    std::unique_ptr<Shape> transform(const Transform& t) const override;

protected:
    void createPoints() const override;

private:
    void append(float px, float py);

    Points localPoints;
    float cx;
    float cy;
    bool closed_ = false;
    std::vector<Points> holes;
    /// The index in holes of the hole being drawn.
    std::optional<std::size_t> hole;
};

}  // namespace tavix
