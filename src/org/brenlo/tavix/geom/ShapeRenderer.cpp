/*
 * Draws shapes through the current renderer: outlines as line strips, and fills as the shape's
 * triangulation sent vertex by vertex. Every public method wraps its drawing in a TextureBracket,
 * which turns texturing off or binds an image's texture and restores the previous binding on exit.
 * The fill and texture variants share fillTriangles. Their per-point step lambda sets colour or
 * texture coordinates before each vertex and may return a moved position. Nothing is drawn when
 * there is no triangulation or texture.
 */
#include "org/brenlo/tavix/geom/ShapeRenderer.h"

#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/geom/Shape.h"
#include "org/brenlo/tavix/geom/ShapeFill.h"
#include "org/brenlo/tavix/geom/TexCoordGenerator.h"
#include "org/brenlo/tavix/opengl/TextureImpl.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"

namespace tavix {

namespace {

using Point = std::optional<std::array<float, 2>>;

// Remembers the texture bound before a drawing and binds it again afterwards (or switches texturing off).
class TextureBracket {
public:
    /// Texturing off for the drawing.
    TextureBracket() : previous(TextureImpl::getLastBind()) { TextureImpl::bindNone(); }
    /// The image's texture for the drawing.
    explicit TextureBracket(Texture& texture) : previous(TextureImpl::getLastBind()) { texture.bind(); }
    // The destructor rebinds the texture that was bound at construction, or switches texturing off
    // when there was none.
    ~TextureBracket() {
        if (previous) {
            previous->bind();
        } else {
            TextureImpl::bindNone();
        }
    }
    // Copying is deleted so that the restore happens exactly once.
    TextureBracket(const TextureBracket&) = delete;
    TextureBracket& operator=(const TextureBracket&) = delete;

private:
    TextureImpl* previous;
};

}  // namespace

// The renderer is looked up on every call, so switching renderers takes effect on the next vertex.
SGL& ShapeRenderer::GL() {
    return Renderer::current();
}

LineStripRenderer& ShapeRenderer::LSR() {
    return Renderer::currentLineStripRenderer();
}

void ShapeRenderer::draw(const Shape& shape) {
    TextureBracket bracket;
    const auto& points = shape.getPoints();
    LSR().start();
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
        LSR().vertex(points[i], points[i + 1]);
    }
    // Closed shapes repeat the first vertex to close the loop. Open ones stop at the last vertex.
    if (shape.closed() && points.size() >= 2) {
        LSR().vertex(points[0], points[1]);
    }
    LSR().end();
}

void ShapeRenderer::draw(const Shape& shape, ShapeFill& fill) {
    TextureBracket bracket;
    const auto& points = shape.getPoints();
    auto send = [&](float x, float y) {
        // Colour is state in immediate mode, so it must be bound before the vertex it belongs to.
        // The offset moves only the drawn position.
        fill.colorAt(shape, x, y).bind();
        Vector2f offset = fill.getOffsetAt(shape, x, y);
        GL().glVertex2f(x + offset.x, y + offset.y);
    };
    GL().glBegin(SGL::GL_LINE_STRIP);
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
        send(points[i], points[i + 1]);
    }
    if (shape.closed() && points.size() >= 2) {
        send(points[0], points[1]);
    }
    GL().glEnd();
}

bool ShapeRenderer::validFill(const Shape& shape) {
    // This triangulates on demand. A null triangulation or one with zero triangles means nothing
    // is filled.
    Triangulator* tris = shape.getTriangles();
    return tris != nullptr && tris->getTriangleCount() != 0;
}

template <typename PointStep>
void ShapeRenderer::fillTriangles(const Shape& shape, PointStep step) {
    Triangulator* tris = shape.getTriangles();
    GL().glBegin(SGL::GL_TRIANGLES);
    for (int t = 0; t < tris->getTriangleCount(); ++t) {
        for (int k = 0; k < 3; ++k) {
            std::array<float, 2> pt = tris->getTrianglePoint(t, k);
            // The step runs before glVertex2f, so the colour or texture coordinate it sets applies
            // to this vertex. An empty result keeps the original point.
            Point moved = step(pt[0], pt[1]);
            const std::array<float, 2>& at = moved ? *moved : pt;
            GL().glVertex2f(at[0], at[1]);
        }
    }
    GL().glEnd();
}

void ShapeRenderer::texCoord(Image& image, float s, float t) {
    // Maps s, t into the image's part of the texture: offset 0.25, width 0.5 and s = 1 give 0.75.
    GL().glTexCoord2f(image.getTextureOffsetX() + image.getTextureWidth() * s,
                      image.getTextureOffsetY() + image.getTextureHeight() * t);
}

void ShapeRenderer::fill(const Shape& shape) {
    if (!validFill(shape)) {
        return;
    }
    TextureBracket bracket;
    fillTriangles(shape, [](float, float) { return Point(); });
}

void ShapeRenderer::fill(const Shape& shape, ShapeFill& fill) {
    if (!validFill(shape)) {
        return;
    }
    TextureBracket bracket;
    fillTriangles(shape, [&](float x, float y) {
        // A vertex shared by several triangles is coloured and offset once for each triangle.
        fill.colorAt(shape, x, y).bind();
        Vector2f offset = fill.getOffsetAt(shape, x, y);
        return Point(std::array<float, 2>{x + offset.x, y + offset.y});
    });
}

void ShapeRenderer::texture(const Shape& shape, Image& image) {
    // At the default scale, a vertex at x = 250 gets s = 2.5 before texCoord.
    texture(shape, image, 0.01f, 0.01f);
}

void ShapeRenderer::texture(const Shape& shape, Image& image, float scaleX, float scaleY) {
    std::shared_ptr<Texture> tex = image.getTexture();
    if (!validFill(shape) || !tex) {
        return;
    }
    TextureBracket bracket(*tex);
    fillTriangles(shape, [&](float x, float y) {
        texCoord(image, x * scaleX, y * scaleY);
        return Point();
    });
}

void ShapeRenderer::texture(const Shape& shape, Image& image, float scaleX, float scaleY, ShapeFill& fill) {
    std::shared_ptr<Texture> tex = image.getTexture();
    if (!validFill(shape) || !tex) {
        return;
    }
    TextureBracket bracket(*tex);
    // The colour is asked at the point relative to the shape's centre, while the offset is asked
    // at the absolute point.
    std::array<float, 2> center = shape.getCenter();
    fillTriangles(shape, [&](float x, float y) {
        fill.colorAt(shape, x - center[0], y - center[1]).bind();
        Vector2f offset = fill.getOffsetAt(shape, x, y);
        float movedX = x + offset.x, movedY = y + offset.y;
        // Texture coordinates follow the moved position, not the original one.
        texCoord(image, movedX * scaleX, movedY * scaleY);
        return Point(std::array<float, 2>{movedX + offset.x, movedY + offset.y});
    });
}

void ShapeRenderer::texture(const Shape& shape, Image& image, TexCoordGenerator& generator) {
    std::shared_ptr<Texture> tex = image.getTexture();
    // Only a null triangulation stops this variant. Zero triangles simply draws nothing.
    if (shape.getTriangles() == nullptr || !tex) {
        return;
    }
    TextureBracket bracket(*tex);
    fillTriangles(shape, [&](float x, float y) {
        Vector2f coord = generator.getCoordFor(x, y);
        // Generator coordinates go straight to GL, without texCoord's mapping into the image's
        // part of the texture.
        GL().glTexCoord2f(coord.x, coord.y);
        return Point();
    });
}

void ShapeRenderer::textureFit(const Shape& shape, Image& image) {
    textureFit(shape, image, 1.0f, 1.0f);
}

void ShapeRenderer::textureFit(const Shape& shape, Image& image, float scaleX, float scaleY) {
    std::shared_ptr<Texture> tex = image.getTexture();
    if (!validFill(shape) || !tex) {
        return;
    }
    TextureBracket bracket(*tex);
    float minX = shape.getMinX(), minY = shape.getMinY();
    float width = shape.getMaxX() - minX, height = shape.getMaxY() - minY;
    fillTriangles(shape, [&](float x, float y) {
        // The bounds span the texture: with minX = 10 and width 40, x = 30 gives 0.5 times scaleX.
        texCoord(image, (x - minX) / width * scaleX, (y - minY) / height * scaleY);
        return Point();
    });
}

}  // namespace tavix
