#pragma once
// A segment from start to end. Its closest-point and intersection queries reuse scratch vectors of the
// line, so they allocate nothing.
#include <concepts>
#include <optional>
#include <string>

#include "org/brenlo/tavix/geom/Shape.h"
#include "org/brenlo/tavix/geom/Vector2f.h"

namespace tavix {

class Line : public Shape {
public:
    Line(float x1, float y1, float x2, float y2);
    /// From (px, py) to (px + dx, py + dy), whatever the flag says.
    Line(float px, float py, float dx, float dy, bool relative);
    /// From (0, 0) to (px, py).
    Line(float px, float py);
    /// From (0, 0) to (px, py); the flags are not used. Only genuine bools select this form, so
    /// Line(0, 0, 5, 5) stays the two-point line.
    template <std::same_as<bool> Flag>
    Line(float px, float py, Flag inner, Flag outer) : Line(px, py) {
        (void)inner;
        (void)outer;
    }
    Line(const Vector2f& start, const Vector2f& end);
    Line(const Line&) = default;
    Line& operator=(const Line&) = default;

    void set(float x1, float y1, float x2, float y2);
    void set(const Vector2f& start, const Vector2f& end);

    const Vector2f& getStart() const { return start; }
    const Vector2f& getEnd() const { return end; }
    float getX() const override { return start.x; }
    float getY() const override { return start.y; }
    float getX1() const { return start.x; }
    float getY1() const { return start.y; }
    float getX2() const { return end.x; }
    float getY2() const { return end.y; }
    float getDX() const { return end.x - start.x; }
    float getDY() const { return end.y - start.y; }
    float length() const { return vec.length(); }
    float lengthSquared() const { return vec.lengthSquared(); }

    bool closed() const override { return false; }

    /// The point of the segment nearest to point; NaN for a line of length zero.
    void getClosestPoint(const Vector2f& point, Vector2f& result) const;
    float distanceSquared(const Vector2f& point) const;
    float distance(const Vector2f& point) const;
    /// Whether the closest point of the segment is exactly point.
    bool on(const Vector2f& point) const;

    /// The crossing of the two infinite lines.
    std::optional<Vector2f> intersect(const Line& other) const;
    /// With limit, only a crossing within both segments (end points included).
    std::optional<Vector2f> intersect(const Line& other, bool limit) const;
    /// False for parallel lines or, with limit, a crossing outside the segments; result is then untouched.
    bool intersect(const Line& other, bool limit, Vector2f& result) const;

    std::unique_ptr<Shape> transform(const Transform& t) const override;
    std::string toString() const;

protected:
    void createPoints() const override;

private:
    Vector2f start;
    Vector2f end;
    Vector2f vec;
    float lenSquared = 0.0f;
    mutable Vector2f loc;
    mutable Vector2f closest;
};

}  // namespace tavix
