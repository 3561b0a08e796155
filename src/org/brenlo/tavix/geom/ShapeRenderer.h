#pragma once
// Sends shapes to OpenGL: an outline as a line strip through its points, a fill as the triangles of the
// shape's own triangulation. Plain forms use whatever colour the caller bound; a ShapeFill colours and
// moves each vertex; texture forms map the image over the triangles. Afterwards the texture bound before
// is bound again, or texturing is off when there was none.
#include <array>
#include <optional>

namespace tavix {

class Image;
class LineStripRenderer;
class SGL;
class Shape;
class ShapeFill;
class TexCoordGenerator;

class ShapeRenderer {
public:
    /// The outline, closed back to the first point when the shape is closed.
    static void draw(const Shape& shape);
    /// The outline as one OpenGL line strip, each point coloured and moved by the fill.
    static void draw(const Shape& shape, ShapeFill& fill);
    /// The triangles; nothing at all for a shape without triangles.
    static void fill(const Shape& shape);
    static void fill(const Shape& shape, ShapeFill& fill);
    /// Texture coordinates proportional to the vertex positions, 0.01 per pixel.
    static void texture(const Shape& shape, Image& image);
    static void texture(const Shape& shape, Image& image, float scaleX, float scaleY);
    /// The fill's colour is asked relative to the shape's centre; each vertex moves by twice the offset
    /// while its texture coordinate comes from the point moved once.
    static void texture(const Shape& shape, Image& image, float scaleX, float scaleY, ShapeFill& fill);
    /// Texture coordinates from the generator; drawn even when the shape has no triangles.
    static void texture(const Shape& shape, Image& image, TexCoordGenerator& generator);
    /// The image stretched once over the shape's bounds, times the scales.
    static void textureFit(const Shape& shape, Image& image);
    static void textureFit(const Shape& shape, Image& image, float scaleX, float scaleY);

private:
    static bool validFill(const Shape& shape);
    /// The triangle loop: each vertex goes through the point step, whose result (when any) is drawn instead.
    template <typename PointStep>
    static void fillTriangles(const Shape& shape, PointStep step);
    static void texCoord(Image& image, float s, float t);
    static SGL& GL();
    static LineStripRenderer& LSR();
};

}  // namespace tavix
