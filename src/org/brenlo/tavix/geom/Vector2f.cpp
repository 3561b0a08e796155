/*
 * Mutable two-dimensional vector arithmetic, done in place on the public x and y fields. Every
 * angle operation passes through normaliseAngle in degrees and turns degrees into radians only for
 * FastTrig, so setTheta, add(theta) and sub(theta) all keep the length and change only the
 * direction. Lengths and distances take the square root in double and are then narrowed back to
 * float.
 */
#include "org/brenlo/tavix/geom/Vector2f.h"

#include <bit>
#include <cmath>
#include <numbers>

#include "org/brenlo/tavix/util/FastTrig.h"
#include "org/brenlo/tavix/util/FloatText.h"

namespace tavix {

// The vector starts as (1, 0) because setTheta keeps the current length; this makes the result a
// unit vector.
Vector2f::Vector2f(double theta) : x(1.0f), y(0.0f) {
    setTheta(theta);
}

Vector2f& Vector2f::set(float nx, float ny) {
    x = nx;
    y = ny;
    return *this;
}

void Vector2f::set(const Vector2f& other) {
    x = other.x;
    y = other.y;
}

Vector2f& Vector2f::set(const std::array<float, 2>& coords) {
    return set(coords[0], coords[1]);
}

// The vector is turned by reading its current angle, adding theta and writing the new angle back,
// so its length stays the same.
Vector2f& Vector2f::add(double theta) {
    setTheta(getTheta() + theta);
    return *this;
}

Vector2f& Vector2f::add(const Vector2f& other) {
    x += other.x;
    y += other.y;
    return *this;
}

Vector2f& Vector2f::sub(double theta) {
    setTheta(getTheta() - theta);
    return *this;
}

void Vector2f::sub(const Vector2f& other) {
    x -= other.x;
    y -= other.y;
}

Vector2f& Vector2f::scale(float a) {
    x *= a;
    y *= a;
    return *this;
}

Vector2f& Vector2f::negateLocal() {
    x = -x;
    y = -y;
    return *this;
}

float Vector2f::length() const {
    return static_cast<float>(std::sqrt(static_cast<double>(lengthSquared())));
}

float Vector2f::distanceSquared(const Vector2f& other) const {
    float dx = other.x - x;
    float dy = other.y - y;
    return dx * dx + dy * dy;
}

float Vector2f::distance(const Vector2f& other) const {
    return static_cast<float>(std::sqrt(static_cast<double>(distanceSquared(other))));
}

void Vector2f::normalise() {
    float l = length();
    // A zero-length vector is returned unchanged rather than divided by zero, which would turn
    // both fields into NaN.
    if (l == 0.0f) {
        return;
    }
    x /= l;
    y /= l;
}

Vector2f Vector2f::getNormal() const {
    Vector2f copy(*this);
    copy.normalise();
    return copy;
}

void Vector2f::projectOntoUnit(const Vector2f& b, Vector2f& result) const {
    // The dot product is taken before any field is written, so result may be the same object as
    // this or as b.
    float dp = b.dot(*this);
    result.x = dp * b.x;
    result.y = dp * b.y;
}

// Example: -450 is brought down by fmod to -90 and then raised to 270. Values of exactly 360 and
// -360 skip the fmod, so 360 comes back as 360 and -360 comes back as 0.
double Vector2f::normaliseAngle(double theta) {
    if (theta < -360.0 || theta > 360.0) {
        theta = std::fmod(theta, 360.0);
    }
    if (theta < 0.0) {
        theta += 360.0;
    }
    return theta;
}

double Vector2f::getTheta() const {
    // atan2 returns an angle in (-pi, pi]; after conversion to degrees, a negative result such as
    // -90 becomes 270.
    double theta = std::atan2(static_cast<double>(y), static_cast<double>(x)) * 180.0 / std::numbers::pi;
    return normaliseAngle(theta);
}

void Vector2f::setTheta(double theta) {
    theta = normaliseAngle(theta);
    double radians = theta / 180.0 * std::numbers::pi;
    // The length is read before x and y are overwritten, and it is the value rebuilt along the new
    // angle.
    float len = length();
    x = static_cast<float>(len * FastTrig::cos(radians));
    y = static_cast<float>(len * FastTrig::sin(radians));
}

int32_t Vector2f::hashCode() const {
    // Canonical NaN bits, then 32-bit wrapping arithmetic.
    auto bits = [](float v) {
        return std::isnan(v) ? uint32_t(0x7fc00000) : std::bit_cast<uint32_t>(v);
    };
    return static_cast<int32_t>((997u * bits(x)) ^ (991u * bits(y)));
}

std::string Vector2f::toString() const {
    return "[Vector2f " + FloatText::toString(x) + "," + FloatText::toString(y) + " (" + FloatText::toString(length()) + ")]";
}

}  // namespace tavix
