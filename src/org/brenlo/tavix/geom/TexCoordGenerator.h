#pragma once
// Gives the texture coordinate (s, t) of a point as a shape is textured.
#include "org/brenlo/tavix/geom/Vector2f.h"

namespace tavix {

class TexCoordGenerator {
public:
    virtual ~TexCoordGenerator() = default;

    virtual Vector2f getCoordFor(float x, float y) = 0;
};

}  // namespace tavix
