#pragma once
// Anything that can be drawn at a position.
namespace tavix {

class Renderable {
public:
    virtual ~Renderable() = default;
    virtual void draw(float x, float y) = 0;
};

}  // namespace tavix
