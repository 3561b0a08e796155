#pragma once
// A cubic Bezier curve from p1 to p2 with control points c1 and c2, sampled by parameter into an open
// outline of segments + 1 points.
#include "org/brenlo/tavix/geom/Shape.h"
#include "org/brenlo/tavix/geom/Vector2f.h"

namespace tavix {

class Curve : public Shape {
public:
    static constexpr int DEFAULT_SEGMENTS = 20;

    Curve(const Vector2f& p1, const Vector2f& c1, const Vector2f& c2, const Vector2f& p2);
    /// At least one segment, so the parameter step stays finite.
    Curve(const Vector2f& p1, const Vector2f& c1, const Vector2f& c2, const Vector2f& p2, int segments);

    /// The point at parameter t: p1 at 0, p2 at 1.
    Vector2f pointAt(float t) const;

    bool closed() const override { return false; }
    /// A curve through the transformed control points, at the default number of segments.
    std::unique_ptr<Shape> transform(const Transform& t) const override;

protected:
    void createPoints() const override;

private:
    Vector2f p1;
    Vector2f c1;
    Vector2f c2;
    Vector2f p2;
    int segments;
};

}  // namespace tavix
