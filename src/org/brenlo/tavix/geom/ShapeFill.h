#pragma once
// Colours and displaces the vertices of a shape as it is drawn or filled.
#include "org/brenlo/tavix/Color.h"
#include "org/brenlo/tavix/geom/Vector2f.h"

namespace tavix {

class Shape;

class ShapeFill {
public:
    virtual ~ShapeFill() = default;

    /// The colour of the shape at (x, y).
    virtual Color colorAt(const Shape& shape, float x, float y) = 0;
    /// How far the vertex at (x, y) is moved.
    virtual Vector2f getOffsetAt(const Shape& shape, float x, float y) = 0;
};

}  // namespace tavix
