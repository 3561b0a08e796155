#include "org/brenlo/tavix/geom/ShapeRenderer.h"

#include "org/brenlo/tavix/geom/Shape.h"
#include "org/brenlo/tavix/opengl/TextureImpl.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"

namespace tavix {

namespace {

// Texturing is switched off for the drawing and the texture bound before is bound again afterwards.
class UntexturedBracket {
public:
    UntexturedBracket() : previous(TextureImpl::getLastBind()) { TextureImpl::bindNone(); }
    ~UntexturedBracket() {
        if (previous) {
            previous->bind();
        } else {
            TextureImpl::bindNone();
        }
    }
    UntexturedBracket(const UntexturedBracket&) = delete;
    UntexturedBracket& operator=(const UntexturedBracket&) = delete;

private:
    TextureImpl* previous;
};

}  // namespace

SGL& ShapeRenderer::GL() {
    static const std::shared_ptr<SGL> gl = Renderer::get();
    return *gl;
}

LineStripRenderer& ShapeRenderer::LSR() {
    static const std::shared_ptr<LineStripRenderer> lsr = Renderer::getLineStripRenderer();
    return *lsr;
}

void ShapeRenderer::draw(const Shape& shape) {
    UntexturedBracket bracket;
    const auto& points = shape.getPoints();
    LSR().start();
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
        LSR().vertex(points[i], points[i + 1]);
    }
    if (shape.closed() && points.size() >= 2) {
        LSR().vertex(points[0], points[1]);
    }
    LSR().end();
}

bool ShapeRenderer::validFill(const Shape& shape) {
    Triangulator* tris = shape.getTriangles();
    return tris != nullptr && tris->getTriangleCount() != 0;
}

void ShapeRenderer::fill(const Shape& shape) {
    if (!validFill(shape)) {
        return;
    }
    UntexturedBracket bracket;
    Triangulator* tris = shape.getTriangles();
    GL().glBegin(SGL::GL_TRIANGLES);
    for (int t = 0; t < tris->getTriangleCount(); ++t) {
        for (int k = 0; k < 3; ++k) {
            auto pt = tris->getTrianglePoint(t, k);
            GL().glVertex2f(pt[0], pt[1]);
        }
    }
    GL().glEnd();
}

}  // namespace tavix
