#pragma once
// Union and subtraction of two simple outlines by walking the boundary of one and switching to the other
// at every crossing. Known limits of the walk: shapes nested without crossing, a "+" of two rectangles
// and shapes that share a single corner are returned unmerged; the probe that picks the way on at a
// crossing is EDGE_SCALE long, so a part of the other shape narrower than that is stepped over; and a
// walk that does not close within MAX_POINTS steps is returned as it stands.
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
    /// The length of the probe that decides which way the walk goes on after a crossing.
    static constexpr float EDGE_SCALE = 1.0f;
    /// The most steps one walk may take.
    static constexpr int MAX_POINTS = 10000;

    /// Both shapes unchanged when they do not overlap, else one combined outline. The inputs are copied
    /// and never changed.
    std::vector<std::unique_ptr<Shape>> union_(const Shape& target, const Shape& other) const;
    /// What is left of target with missing cut out: nothing, target unchanged, or one or more pieces.
    std::vector<std::unique_ptr<Shape>> subtract(const Shape& target, const Shape& missing) const;

    /// Replaces the listener; null for none.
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
    std::unique_ptr<Shape> combineSingle(const Shape& target, const Shape& missing, bool subtract,
                                         int start) const;

    void excluded(const Vector2f& p) const;
    void intersected(const Vector2f& p) const;
    void used(const Vector2f& p) const;

    std::shared_ptr<GeomUtilListener> listener;
};

}  // namespace tavix
