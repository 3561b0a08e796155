/*
 * Holds a two-dimensional affine map as a row-major 3 by 3 array in which only the first two rows
 * take part in mapping points. Constructors fill those two rows and set the third to 0, 0, 1;
 * concatenate multiplies another transform in on the right, in place; and the transform methods
 * apply the two rows to points. The factory functions all build their result through the six-value
 * constructor, with rotations taking cosine and sine from FastTrig.
 */
#include "org/brenlo/tavix/geom/Transform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "org/brenlo/tavix/util/FastTrig.h"
#include "org/brenlo/tavix/util/FloatText.h"

namespace tavix {

Transform::Transform() : matrixPosition{1, 0, 0, 0, 1, 0, 0, 0, 1} {}

Transform::Transform(float m0, float m1, float m2, float m3, float m4, float m5)
    : matrixPosition{m0, m1, m2, m3, m4, m5, 0, 0, 1} {}

Transform::Transform(std::span<const float> values) {
    if (values.size() != 6) {
        // The length is checked first, so the reads of indexes 0 to 5 below always stay in range.
        throw std::runtime_error("The parameter must be a float array of length 6.");
    }
    matrixPosition = {values[0], values[1], values[2], values[3], values[4], values[5], 0, 0, 1};
}

Transform::Transform(const Transform& first, const Transform& second) : Transform(first) {
    concatenate(second);
}

// Example: this = translate(5, 0) and other = scale(2, 2) give the rows [2, 0, 5] and [0, 2, 0],
// so (1, 1) is scaled to (2, 2) and then moved to (7, 2).
Transform& Transform::concatenate(const Transform& other) {
    const auto& m = matrixPosition;
    const auto& t = other.matrixPosition;
    std::array<float, 9> r{};
    r[0] = m[0] * t[0] + m[1] * t[3];
    r[1] = m[0] * t[1] + m[1] * t[4];
    // Only the translation column adds this transform's own offset, because the other transform's
    // third row is taken as (0, 0, 1).
    r[2] = m[0] * t[2] + m[1] * t[5] + m[2];
    r[3] = m[3] * t[0] + m[4] * t[3];
    r[4] = m[3] * t[1] + m[4] * t[4];
    r[5] = m[3] * t[2] + m[4] * t[5] + m[5];
    // The third row stays (0, 0, 0): it never takes part in mapping.
    matrixPosition = r;
    return *this;
}

void Transform::transform(std::span<const float> source, int sourceOffset, std::span<float> destination,
                          int destinationOffset, int pointCount) const {
    if (pointCount <= 0) {
        return;
    }
    // Each point takes two floats, an x and then a y.
    std::size_t count = static_cast<std::size_t>(pointCount) * 2;
    // Negative offsets are rejected before the casts, because a negative int cast to size_t would
    // wrap to a huge value and slip past the size checks.
    if (sourceOffset < 0 || destinationOffset < 0 || static_cast<std::size_t>(sourceOffset) + count > source.size() ||
        static_cast<std::size_t>(destinationOffset) + count > destination.size()) {
        throw std::out_of_range("Transform: point range outside the array");
    }
    const auto& m = matrixPosition;
    // Everything is read before anything is written, so the two ranges may overlap.
    std::vector<float> result(count);
    for (std::size_t i = 0; i < count; i += 2) {
        float px = source[sourceOffset + i];
        float py = source[sourceOffset + i + 1];
        result[i] = m[0] * px + m[1] * py + m[2];
        result[i + 1] = m[3] * px + m[4] * py + m[5];
    }
    std::copy(result.begin(), result.end(), destination.begin() + destinationOffset);
}

Vector2f Transform::transform(const Vector2f& point) const {
    const auto& m = matrixPosition;
    return Vector2f(m[0] * point.x + m[1] * point.y + m[2], m[3] * point.x + m[4] * point.y + m[5]);
}

std::string Transform::toString() const {
    const auto& m = matrixPosition;
    std::string text = "Transform[";
    for (int row = 0; row < 3; ++row) {
        text += "[" + FloatText::toString(m[row * 3]) + "," + FloatText::toString(m[row * 3 + 1]) + "," + FloatText::toString(m[row * 3 + 2]) + "]";
    }
    return text + "]";
}

Transform Transform::createRotateTransform(float angle) {
    float c = static_cast<float>(FastTrig::cos(angle));
    float s = static_cast<float>(FastTrig::sin(angle));
    return Transform(c, -s, 0, s, c, 0);
}

Transform Transform::createRotateTransform(float angle, float x, float y) {
    Transform rotation = createRotateTransform(angle);
    // Cosine and sine are read back from the matrix the plain rotation just built, so FastTrig is
    // called only once per rotation.
    float c = rotation.matrixPosition[4];
    float s = rotation.matrixPosition[3];
    // The offsets make (x, y) map onto itself. Example: a quarter turn has c = 0 and s = 1; about
    // (1, 0) the offsets are 1 and -1, and (1, 0) maps to (0 + 1, 1 - 1) = (1, 0).
    rotation.matrixPosition[2] = x * (1 - c) + y * s;
    rotation.matrixPosition[5] = y * (1 - c) - x * s;
    return rotation;
}

Transform Transform::createScaleTransform(float sx, float sy) {
    return Transform(sx, 0, 0, 0, sy, 0);
}

Transform Transform::createTranslateTransform(float x, float y) {
    return Transform(1, 0, x, 0, 1, y);
}

}  // namespace tavix
