#pragma once
// A mutable two-dimensional float vector; angles are in degrees.
#include <array>
#include <cstdint>
#include <string>

namespace tavix {

class Vector2f {
public:
    float x = 0.0f;
    float y = 0.0f;

    Vector2f() = default;
    Vector2f(float x, float y) : x(x), y(y) {}
    explicit Vector2f(const std::array<float, 2>& coords) : x(coords[0]), y(coords[1]) {}
    /// The unit vector at theta degrees.
    explicit Vector2f(double theta);

    float getX() const { return x; }
    float getY() const { return y; }

    Vector2f& set(float nx, float ny);
    void set(const Vector2f& other);
    Vector2f& set(const std::array<float, 2>& coords);

    /// Turns the vector by theta degrees.
    Vector2f& add(double theta);
    Vector2f& add(const Vector2f& other);
    /// Turns the vector back by theta degrees.
    Vector2f& sub(double theta);
    void sub(const Vector2f& other);
    Vector2f& scale(float a);

    Vector2f negate() const { return Vector2f(-x, -y); }
    Vector2f& negateLocal();

    float dot(const Vector2f& other) const { return x * other.x + y * other.y; }
    float lengthSquared() const { return x * x + y * y; }
    float length() const;
    float distanceSquared(const Vector2f& other) const;
    float distance(const Vector2f& other) const;

    /// Scales to unit length; the zero vector is left alone.
    void normalise();
    Vector2f getNormal() const;
    /// A quarter turn counter-clockwise in mathematical orientation.
    Vector2f getPerpendicular() const { return Vector2f(-y, x); }
    /// result := b scaled by (b . this); b is expected to be of unit length.
    void projectOntoUnit(const Vector2f& b, Vector2f& result) const;

    /// The angle in degrees, from 0 to 360.
    double getTheta() const;
    /// Keeps the length and turns the vector to theta degrees.
    void setTheta(double theta);

    Vector2f copy() const { return *this; }

    /// Both fields equal as floats (0 equals -0, NaN equals nothing).
    bool equals(const Vector2f& other) const { return x == other.x && y == other.y; }
    bool operator==(const Vector2f& other) const { return equals(other); }
    int32_t hashCode() const;
    std::string toString() const;

    /// Brings an angle in degrees into 0..360 the way getTheta and setTheta do.
    static double normaliseAngle(double theta);
};

}  // namespace tavix
