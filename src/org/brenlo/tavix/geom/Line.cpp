/*
 * Builds segments from several argument forms and caches the direction vector and squared length
 * on each set. It answers closest-point, distance and crossing queries in parametric form.
 * distanceSquared and on both work through getClosestPoint, which writes into the mutable scratch
 * vectors loc and closest.
 */
#include "org/brenlo/tavix/geom/Line.h"

#include <cmath>

#include "org/brenlo/tavix/util/FloatText.h"
#include "org/brenlo/tavix/geom/Transform.h"

namespace tavix {

Line::Line(float x1, float y1, float x2, float y2) : Line(Vector2f(x1, y1), Vector2f(x2, y2)) {}

Line::Line(float px, float py, float dx, float dy, bool) : Line(Vector2f(px, py), Vector2f(px + dx, py + dy)) {}

Line::Line(float px, float py) : Line(Vector2f(0, 0), Vector2f(px, py)) {}

Line::Line(const Vector2f& s, const Vector2f& e) {
    set(s, e);
}

void Line::set(const Vector2f& s, const Vector2f& e) {
    // Each set marks the two-point outline stale and recomputes vec = end - start, which the
    // queries read.
    pointsDirty = true;
    start = s;
    end = e;
    vec = e;
    vec.sub(s);
    lenSquared = vec.lengthSquared();
}

void Line::set(float x1, float y1, float x2, float y2) {
    set(Vector2f(x1, y1), Vector2f(x2, y2));
}

void Line::createPoints() const {
    points = {start.x, start.y, end.x, end.y};
}

void Line::getClosestPoint(const Vector2f& point, Vector2f& result) const {
    loc.set(point);
    loc.sub(start);
    // t is the projection of point onto the segment as a fraction of its length, clamped to the
    // ends. For (0,0)-(4,0), the point (1,3) gives t = 0.25 and (1,0); the point (6,1) gives t =
    // 1.5 and the end (4,0).
    float t = vec.dot(loc) / vec.lengthSquared();
    if (t < 0) {
        result.set(start);
    } else if (t > 1) {
        result.set(end);
    } else {
        result.x = start.x + t * vec.x;
        result.y = start.y + t * vec.y;
    }
}

float Line::distanceSquared(const Vector2f& point) const {
    getClosestPoint(point, closest);
    return closest.distanceSquared(point);
}

float Line::distance(const Vector2f& point) const {
    return std::sqrt(distanceSquared(point));
}

bool Line::on(const Vector2f& point) const {
    getClosestPoint(point, closest);
    return closest.equals(point);
}

std::optional<Vector2f> Line::intersect(const Line& other) const {
    return intersect(other, false);
}

std::optional<Vector2f> Line::intersect(const Line& other, bool limit) const {
    Vector2f result;
    if (!intersect(other, limit, result)) {
        return std::nullopt;
    }
    return result;
}

bool Line::intersect(const Line& other, bool limit, Vector2f& result) const {
    float dx1 = end.x - start.x, dy1 = end.y - start.y;
    float dx2 = other.end.x - other.start.x, dy2 = other.end.y - other.start.y;
    float denom = dy2 * dx1 - dx2 * dy1;
    // Parallel and collinear segments, even overlapping ones, report no crossing.
    if (denom == 0) {
        return false;
    }
    float ox = start.x - other.start.x, oy = start.y - other.start.y;
    // ua and ub are the crossing's fractions along this line and along other. For (0,0)-(2,2)
    // against (0,2)-(2,0), denom = -8 and both fractions are 0.5.
    float ua = (dx2 * oy - dy2 * ox) / denom;
    float ub = (dx1 * oy - dy1 * ox) / denom;
    if (limit && (ua < 0 || ua > 1 || ub < 0 || ub > 1)) {
        return false;
    }
    // The point is taken along this line only: (1,1) in the example above.
    result.set(start.x + ua * dx1, start.y + ua * dy1);
    return true;
}

std::unique_ptr<Shape> Line::transform(const Transform& t) const {
    checkPoints();
    return std::make_unique<Line>(t.transform(start), t.transform(end));
}

std::string Line::toString() const {
    return "[Line " + start.toString() + "," + end.toString() + "]";
}

}  // namespace tavix
