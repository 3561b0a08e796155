#pragma once
// Union and subtraction of two outlines. The clipping itself is done by a polygon clipping library on an
// integer grid fine enough for any float outline; the results are then laid out as a walk along the
// target's outline would find them: in the target's direction, starting at the target's first vertex that
// is kept, the pieces of a subtraction in the order of the target's vertices, and vertices of the inputs
// exactly as they were. An outline holds no hole, so a result that encloses one comes back cut into
// pieces side by side.
#include <memory>
#include <optional>
#include <vector>

#include "org/brenlo/tavix/geom/GeomUtilListener.h"
#include "org/brenlo/tavix/geom/Line.h"
#include "org/brenlo/tavix/geom/Shape.h"
#include "org/brenlo/tavix/geom/Vector2f.h"

namespace tavix {

/// A crossing found on an edge of the shape searched: the edge, its two vertex indices and the point.
struct HitResult {
    Line line;
    int p1;
    int p2;
    Vector2f pt;
};

class GeomUtil {
public:
    /// The smallest distance from the start of a step at which a crossing counts.
    static constexpr float EPSILON = 1E-4f;

    /// Both shapes unchanged when they do not overlap (touching at a corner included), the one that holds
    /// the other when nested, else the combined outline. The inputs are copied and never changed.
    std::vector<std::unique_ptr<Shape>> union_(const Shape& target, const Shape& other) const;
    /// What is left of target with missing cut out: nothing, target unchanged when nothing of it is cut,
    /// or one or more pieces.
    std::vector<std::unique_ptr<Shape>> subtract(const Shape& target, const Shape& missing) const;

    /// Replaces the listener; null for none. It hears the target's vertices cut away, then every point of
    /// each combined piece in order (a point on both outlines first as a crossing), and the piece's first
    /// point again to close it.
    void setListener(std::shared_ptr<GeomUtilListener> l) { listener = std::move(l); }

    /// The nearest crossing of line with an edge of shape that lies more than EPSILON from its start.
    std::optional<HitResult> intersect(const Shape& shape, const Line& line) const;
    /// i brought into 0 .. vertex count - 1.
    static int rationalPoint(const Shape& shape, int i);
    /// Whether (x, y) lies within 0.01 of an edge of the closed outline.
    static bool onPath(const Shape& shape, float x, float y);
    static Line getLine(const Shape& shape, int s, int e);
    static Line getLine(const Shape& shape, float sx, float sy, int e);

private:
    std::vector<std::unique_ptr<Shape>> combine(std::unique_ptr<Shape> target, std::unique_ptr<Shape> other,
                                                bool subtract) const;

    std::shared_ptr<GeomUtilListener> listener;
};

}  // namespace tavix
