#pragma once
// Sends shapes to OpenGL: an outline as a line strip through its points, a fill as the triangles of the
// shape's own triangulation. Colours are whatever the caller bound.
namespace tavix {

class LineStripRenderer;
class SGL;
class Shape;

class ShapeRenderer {
public:
    /// The outline, closed back to the first point when the shape is closed.
    static void draw(const Shape& shape);
    /// The triangles; nothing at all for a shape without triangles.
    static void fill(const Shape& shape);

private:
    static bool validFill(const Shape& shape);
    static SGL& GL();
    static LineStripRenderer& LSR();
};

}  // namespace tavix
