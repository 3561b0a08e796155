/*
 * Evaluates the cubic Bezier from its Bernstein weights and samples it at evenly spaced parameters
 * into the flat x, y outline array. transform builds a new curve from the four transformed control
 * points.
 */
#include "org/brenlo/tavix/geom/Curve.h"

#include <algorithm>

#include "org/brenlo/tavix/geom/Transform.h"

namespace tavix {

Curve::Curve(const Vector2f& a, const Vector2f& ca, const Vector2f& cb, const Vector2f& b)
    : Curve(a, ca, cb, b, DEFAULT_SEGMENTS) {}

Curve::Curve(const Vector2f& a, const Vector2f& ca, const Vector2f& cb, const Vector2f& b, int count)
    : p1(a), c1(ca), c2(cb), p2(b), segments(std::max(count, 1)) {}

// The four weights sum to 1. At t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
Vector2f Curve::pointAt(float t) const {
    float a = 1 - t;
    float b = t;
    float f1 = a * a * a;
    float f2 = 3 * a * a * b;
    float f3 = 3 * a * b * b;
    float f4 = b * b * b;
    return Vector2f(p1.x * f1 + c1.x * f2 + c2.x * f3 + p2.x * f4, p1.y * f1 + c1.y * f2 + c2.y * f3 + p2.y * f4);
}

void Curve::createPoints() const {
    float step = 1.0f / static_cast<float>(segments);
    points.clear();
    points.reserve(static_cast<std::size_t>(segments + 1) * 2);
    // The loop includes i == segments, so 20 segments give 21 points and the curve ends at p2.
    for (int i = 0; i <= segments; ++i) {
        Vector2f p = pointAt(static_cast<float>(i) * step);
        points.push_back(p.x);
        points.push_back(p.y);
    }
}

std::unique_ptr<Shape> Curve::transform(const Transform& t) const {
    return std::make_unique<Curve>(t.transform(p1), t.transform(c1), t.transform(c2), t.transform(p2));
}

}  // namespace tavix
