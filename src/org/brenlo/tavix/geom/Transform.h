#pragma once
// A two-dimensional affine transform held as a row-major 3 by 3 matrix; rotations take radians.
#include <array>
#include <span>
#include <string>

#include "org/brenlo/tavix/geom/Vector2f.h"

namespace tavix {

class Transform {
public:
    /// The identity.
    Transform();
    Transform(float m0, float m1, float m2, float m3, float m4, float m5);
    /// The six values of the first two rows; any other length is refused.
    explicit Transform(std::span<const float> values);
    Transform(const Transform& other) = default;
    Transform& operator=(const Transform& other) = default;
    /// A copy of first concatenated with second.
    Transform(const Transform& first, const Transform& second);

    /// this := this x other: mapping through the result applies other first.
    Transform& concatenate(const Transform& other);
    std::array<float, 9>& getMatrixPosition() { return matrixPosition; }
    const std::array<float, 9>& getMatrixPosition() const { return matrixPosition; }

    /// Maps pointCount (x, y) pairs; source and destination may be the same array and may overlap.
    void transform(std::span<const float> source, int sourceOffset, std::span<float> destination,
                   int destinationOffset, int pointCount) const;
    Vector2f transform(const Vector2f& point) const;

    std::string toString() const;

    /// Positive angles turn clockwise on the screen.
    static Transform createRotateTransform(float angle);
    static Transform createRotateTransform(float angle, float x, float y);
    static Transform createScaleTransform(float sx, float sy);
    static Transform createTranslateTransform(float x, float y);

private:
    std::array<float, 9> matrixPosition;
};

}  // namespace tavix
