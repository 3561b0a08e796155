/*
 * Draws line strips by passing each call to the current renderer's SGL. start, the vertices and
 * end form one glBegin/glEnd line strip, and width and smoothing are set as OpenGL state.
 */
#include "org/brenlo/tavix/opengl/renderer/DefaultLineStripRenderer.h"

#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "org/brenlo/tavix/opengl/renderer/SGL.h"

namespace tavix {

SGL& DefaultLineStripRenderer::GL() {
    return Renderer::current();
}

bool DefaultLineStripRenderer::applyGLLineFixes() { return true; }
void DefaultLineStripRenderer::color(float r, float g, float b, float a) { GL().glColor4f(r, g, b, a); }
void DefaultLineStripRenderer::end() { GL().glEnd(); }

void DefaultLineStripRenderer::setAntiAlias(bool antialias) {
    if (antialias) {
        GL().glEnable(SGL::GL_LINE_SMOOTH);
    } else {
        GL().glDisable(SGL::GL_LINE_SMOOTH);
    }
}

// Line caps are ignored; only the width and smoothing are applied.
void DefaultLineStripRenderer::setLineCaps(bool) {}
void DefaultLineStripRenderer::setWidth(float width) { GL().glLineWidth(width); }
void DefaultLineStripRenderer::start() { GL().glBegin(SGL::GL_LINE_STRIP); }
void DefaultLineStripRenderer::vertex(float x, float y) { GL().glVertex2f(x, y); }

}  // namespace tavix
