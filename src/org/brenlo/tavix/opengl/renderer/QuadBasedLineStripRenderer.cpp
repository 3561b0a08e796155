/*
 * Draws line strips of any width as filled quads. start() clears the buffers and records the back
 * end's current colour, color() and vertex() fill matching arrays of points and per-point colours,
 * and end() draws them through whichever back end Renderer holds at that moment. Every call first
 * checks the width, and at width 1 it goes to the plain line-strip renderer instead, so a width
 * changed between start() and end() splits the strip's calls between the two. Antialiasing draws a
 * smoothed pass one unit wider beneath a sharp one. Line caps add half-disc fans at both ends.
 */
#include "org/brenlo/tavix/opengl/renderer/QuadBasedLineStripRenderer.h"

#include <cmath>
#include <numbers>

#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "org/brenlo/tavix/opengl/renderer/SGL.h"

namespace tavix {

// Looked up on every call, so a back end switched through Renderer is used at once.
SGL& QuadBasedLineStripRenderer::GL() {
    return Renderer::current();
}

QuadBasedLineStripRenderer::QuadBasedLineStripRenderer() : points(MAX_POINTS * 2), colours(MAX_POINTS * 4) {}

bool QuadBasedLineStripRenderer::applyGLLineFixes() { return true; }

void QuadBasedLineStripRenderer::setWidth(float width) { this->width = width; }
void QuadBasedLineStripRenderer::setLineCaps(bool caps) { lineCaps = caps; }

void QuadBasedLineStripRenderer::setAntiAlias(bool antialias) {
    def.setAntiAlias(antialias);
    this->antialias = antialias;
}

void QuadBasedLineStripRenderer::start() {
    if (delegating()) {
        def.start();
        return;
    }
    pts = 0;
    cpt = 0;
    // Flushed before the strip begins, so anything the back end still holds is sent ahead of these
    // quads.
    GL().flush();
    // The strip starts in the back end's current colour, which becomes colour 0, the first
    // point's.
    const float* col = GL().getCurrentColor();
    color(col[0], col[1], col[2], col[3]);
}

void QuadBasedLineStripRenderer::color(float r, float g, float b, float a) {
    if (delegating()) {
        def.color(r, g, b, a);
        return;
    }
    // Writes into slot pts, the point still to come, so a colour set between two vertices
    // overwrites the one copied from the previous point; doubling always makes room, since each
    // call needs only four more floats.
    std::size_t at = static_cast<std::size_t>(pts) * 4;
    if (at + 4 > colours.size()) colours.resize(colours.size() * 2);
    colours[at] = r;
    colours[at + 1] = g;
    colours[at + 2] = b;
    colours[at + 3] = a;
    cpt++;
}

void QuadBasedLineStripRenderer::vertex(float x, float y) {
    if (delegating()) {
        def.vertex(x, y);
        return;
    }
    std::size_t at = static_cast<std::size_t>(pts) * 2;
    if (at + 2 > points.size()) points.resize(points.size() * 2);
    points[at] = x;
    points[at + 1] = y;
    pts++;
    // Every point carries the colour in force when it was added.
    std::size_t prev = static_cast<std::size_t>(pts - 1) * 4;
    // After start() in white, then vertex(a), color(red), vertex(b): slot 1 first copies white, is
    // overwritten with red, and slot 2 copies red, so a is white and b red.
    color(colours[prev], colours[prev + 1], colours[prev + 2], colours[prev + 3]);
}

void QuadBasedLineStripRenderer::end() {
    if (delegating()) {
        def.end();
        return;
    }
    // The buffers are left as they are; only start() clears them.
    renderLines(points.data(), pts);
}

// GL_POLYGON_SMOOTH ends up enabled exactly when antialias is on, whatever it was before the call.
void QuadBasedLineStripRenderer::renderLines(const float* points, int count) {
    if (antialias) {
        GL().glEnable(SGL::GL_POLYGON_SMOOTH);
        renderLinesImpl(points, count, width + 1);
    }
    GL().glDisable(SGL::GL_POLYGON_SMOOTH);
    renderLinesImpl(points, count, width);
    if (antialias) GL().glEnable(SGL::GL_POLYGON_SMOOTH);
}

// An index not yet given a colour leaves the back end's colour unchanged.
void QuadBasedLineStripRenderer::bindColor(int index) {
    if (index < cpt) {
        std::size_t at = static_cast<std::size_t>(index) * 4;
        GL().glColor4f(colours[at], colours[at + 1], colours[at + 2], colours[at + 3]);
    }
}

// Each segment from current to next is widened by half along its normal (tx, ty). For (0,0) to
// (10,0) at w 4: half 2, direction (2,0), normal (0,-2), quad (0,-2), (0,2), (10,2), (10,-2).
void QuadBasedLineStripRenderer::renderLinesImpl(const float* points, int count, float w) {
    float half = w / 2;
    float lx1 = 0, ly1 = 0, lx2 = 0, ly2 = 0;
    SGL& gl = GL();
    gl.glBegin(SGL::GL_QUADS);
    // Indices wrap, so the last two iterations use the segment from the last point back to the
    // first: its quad is never drawn, but the corner quads at the last and first points take their
    // edges from it.
    for (int i = 0; i < count + 1; i++) {
        int current = i;
        int next = i + 1;
        int prev = i - 1;
        if (prev < 0) prev += count;
        if (next >= count) next -= count;
        if (current >= count) current -= count;
        float x1 = points[current * 2], y1 = points[current * 2 + 1];
        float x2 = points[next * 2], y2 = points[next * 2 + 1];
        float dx = x2 - x1, dy = y2 - y1;
        // Repeated points give no direction: they are skipped and the last end edge is kept for
        // the next corner quad.
        if (dx == 0 && dy == 0) continue;
        float d = std::sqrt(dx * dx + dy * dy);
        dx = dx * half / d;
        dy = dy * half / d;
        float tx = dy, ty = -dx;
        // From the second iteration on, a quad joins the previous segment's end edge to this one's
        // start edge, filling the corner between them.
        if (i != 0) {
            bindColor(prev);
            gl.glVertex3f(lx1, ly1, 0);
            gl.glVertex3f(lx2, ly2, 0);
            bindColor(current);
            gl.glVertex3f(x1 + tx, y1 + ty, 0);
            gl.glVertex3f(x1 - tx, y1 - ty, 0);
        }
        lx1 = x2 - tx;
        ly1 = y2 - ty;
        lx2 = x2 + tx;
        ly2 = y2 + ty;
        if (i < count - 1) {
            bindColor(current);
            gl.glVertex3f(x1 + tx, y1 + ty, 0);
            gl.glVertex3f(x1 - tx, y1 - ty, 0);
            bindColor(next);
            gl.glVertex3f(x2 - tx, y2 - ty, 0);
            gl.glVertex3f(x2 + tx, y2 + ty, 0);
        }
    }
    gl.glEnd();

    // Cap arcs step 5 degrees up to half 12.5 and 180 / ceil(half / 2.5) beyond, e.g. half 25
    // gives 18 and half 100 gives 4.5.
    float step = half <= 12.5f ? 5 : 180 / static_cast<float>(std::ceil(half / 2.5));
    if (!lineCaps || count < 2) return;
    // Offset +90 at the first point turns the half-disc behind the first segment; -90 at the last
    // turns it ahead of the last segment.
    auto cap = [&](int centre, int from, int to, float offset) {
        float dx = points[to * 2] - points[from * 2];
        float dy = points[to * 2 + 1] - points[from * 2 + 1];
        if (dx == 0 && dy == 0) return;
        float fang = static_cast<float>(std::atan2(dy, dx) * 180 / std::numbers::pi) + offset;
        float cx = points[centre * 2], cy = points[centre * 2 + 1];
        gl.glBegin(SGL::GL_TRIANGLE_FAN);
        bindColor(centre);
        gl.glVertex2f(cx, cy);
        // i is an int, so a step of 4.5 advances by 4; at step 5 the arc runs 0 to 180 in 37
        // vertices.
        for (int i = 0; i < 180 + step; i = static_cast<int>(i + step)) {
            double ang = (fang + i) * std::numbers::pi / 180;
            gl.glVertex2f(cx + static_cast<float>(std::cos(ang) * half), cy + static_cast<float>(std::sin(ang) * half));
        }
        gl.glEnd();
    };
    cap(0, 0, 1, 90);
    cap(count - 1, count - 2, count - 1, -90);
}

}  // namespace tavix
