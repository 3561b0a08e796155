/*
 * Batches the vertices sent between glBegin and glEnd into three growable arrays (position, colour
 * and texture coordinate) and hands them to OpenGL in one go. A batch goes out when the primitive
 * type changes, when a list-type batch nears MAX_VERTS, on flush, or before any state call
 * (texture, blend, matrix, enable and the rest), so queued geometry draws under the state it was
 * sent with. Small batches go out as immediate-mode calls and larger ones as one DrawArrays over
 * client-side arrays. While a display list is recorded (listMode above zero), geometry calls pass
 * straight to the immediate-mode base, so the list holds the real calls rather than a batch.
 */
#include "org/brenlo/tavix/opengl/renderer/VAOGLRenderer.h"

#include "org/brenlo/tavix/opengl/renderer/GLFunctions.h"

namespace tavix {

namespace {
const GLFunctions& gl() { return GLFunctions::get(); }

// Types whose batches are lists of independent primitives; two of their blocks in a row may be joined.
bool isListType(int type) {
    return type == SGL::GL_POINTS || type == SGL::GL_LINES || type == SGL::GL_TRIANGLES || type == SGL::GL_QUADS;
}
}  // namespace

// Room for MAX_VERTS vertices: three position floats and four colour floats each, with texs given
// the same per-vertex room as verts.
VAOGLRenderer::VAOGLRenderer() : verts(MAX_VERTS * 3), cols(MAX_VERTS * 4), texs(MAX_VERTS * 3) {
    // The batches hold their vertices as sent; a translation must reach the matrix before the next ones.
    foldTranslations = false;
}

void VAOGLRenderer::initDisplay(int width, int height) {
    ImmediateModeOGLRenderer::initDisplay(width, height);
    // The three client arrays stay enabled for the renderer's life; flushBuffer only repoints
    // them, and enabled arrays have no effect on the immediate-mode path.
    gl().EnableClientState(GL_VERTEX_ARRAY);
    gl().EnableClientState(GL_TEXTURE_COORD_ARRAY);
    gl().EnableClientState(GL_COLOR_ARRAY);
}

void VAOGLRenderer::glBegin(int geomType) {
    if (recording()) {
        ImmediateModeOGLRenderer::glBegin(geomType);
        return;
    }
    // A second fan or strip must not continue the first one, so only list types join.
    if (geomType != currentType || !isListType(geomType)) {
        applyBuffer();
        currentType = geomType;
    }
}

void VAOGLRenderer::glEnd() {
    // Outside recording, glEnd leaves the batch open so that a following glBegin of the same list
    // type can extend it.
    if (recording()) ImmediateModeOGLRenderer::glEnd();
}

void VAOGLRenderer::glColor4f(float r, float g, float b, float a) {
    color[0] = r;
    color[1] = g;
    color[2] = b;
    // Only the stored copy is scaled; while recording, the base receives the arguments as given.
    color[3] = a * alphaScale;
    if (recording()) ImmediateModeOGLRenderer::glColor4f(r, g, b, a);
}

void VAOGLRenderer::glTexCoord2f(float u, float v) {
    tex[0] = u;
    tex[1] = v;
    if (recording()) ImmediateModeOGLRenderer::glTexCoord2f(u, v);
}

void VAOGLRenderer::glVertex2f(float x, float y) { glVertex3f(x, y, 0); }

void VAOGLRenderer::glVertex3f(float x, float y, float z) {
    if (recording()) {
        ImmediateModeOGLRenderer::glVertex3f(x, y, z);
        return;
    }
    // The check is on cols because it uses four floats per vertex. At 5000 vertices, writing one
    // more needs 5001 * 4 = 20004 > 20000, so all three arrays double. Triangles, lines and quads
    // are cut before this is reached; other types, points included, grow instead.
    if (static_cast<std::size_t>(vertIndex + 1) * 4 > cols.size()) {
        verts.resize(verts.size() * 2);
        cols.resize(cols.size() * 2);
        texs.resize(texs.size() * 2);
    }
    std::size_t v = static_cast<std::size_t>(vertIndex);
    verts[v * 3] = x;
    verts[v * 3 + 1] = y;
    verts[v * 3 + 2] = z;
    for (int i = 0; i < 4; i++) cols[v * 4 + i] = color[i];
    texs[v * 2] = tex[0];
    texs[v * 2 + 1] = tex[1];
    vertIndex++;
    // flushBuffer resets currentType to NONE, so the type is saved and put back: the next vertices
    // continue the same primitive without a new glBegin. For quads, 4952 is the first count past
    // 4950 that divides by 4, so the cut falls there.
    if (vertIndex > MAX_VERTS - 50 && isSplittable(vertIndex, currentType)) {
        int type = currentType;
        applyBuffer();
        currentType = type;
    }
}

bool VAOGLRenderer::isSplittable(int count, int type) {
    switch (type) {
    case GL_QUADS:
        return count % 4 == 0;
    case GL_TRIANGLES:
        return count % 3 == 0;
    case GL_LINES:
        return count % 2 == 0;
    // Points, strips, fans and any other type never split here, so their batches only grow.
    default:
        return false;
    }
}

void VAOGLRenderer::flush() { applyBuffer(); }

const float* VAOGLRenderer::getCurrentColor() { return color; }

void VAOGLRenderer::applyBuffer() {
    // While recording, the vertices went to the base, so nothing is queued and the colour is not
    // re-sent.
    if (recording()) return;
    if (vertIndex != 0) {
        flushBuffer();
        vertIndex = 0;
    }
    // The colour is already scaled: send it as it is, so OpenGL ends up with what was set last.
    for (int i = 0; i < 4; i++) current[i] = color[i];
    gl().Color4f(color[0], color[1], color[2], color[3]);
}

void VAOGLRenderer::flushBuffer() {
    // With no type set, the vertices cannot be drawn; applyBuffer still zeroes vertIndex
    // afterwards, so they are dropped.
    if (vertIndex == 0 || currentType == NONE) return;
    // A single quad (4 vertices) goes out call by call, while 100 quads (400 vertices) take the
    // DrawArrays path.
    if (vertIndex < TOLERANCE) {
        gl().Begin(currentType);
        for (std::size_t i = 0; i < static_cast<std::size_t>(vertIndex); i++) {
            gl().Color4f(cols[i * 4], cols[i * 4 + 1], cols[i * 4 + 2], cols[i * 4 + 3]);
            gl().TexCoord2f(texs[i * 2], texs[i * 2 + 1]);
            gl().Vertex3f(verts[i * 3], verts[i * 3 + 1], verts[i * 3 + 2]);
        }
        gl().End();
    } else {
        // The pointers are taken from data() at draw time because growing the vectors may have
        // moved their storage.
        gl().VertexPointer(3, GL_FLOAT, 0, verts.data());
        gl().ColorPointer(4, GL_FLOAT, 0, cols.data());
        gl().TexCoordPointer(2, GL_FLOAT, 0, texs.data());
        gl().DrawArrays(currentType, 0, vertIndex);
    }
    // Clearing the type makes the next glBegin set it again, even when it repeats the same list
    // type.
    currentType = NONE;
}

void VAOGLRenderer::glBindTexture(int target, int id) {
    // This flush-then-forward pattern repeats in every state override below, so geometry queued
    // before the change draws under the old state.
    applyBuffer();
    ImmediateModeOGLRenderer::glBindTexture(target, id);
}
void VAOGLRenderer::glBlendFunc(int src, int dest) {
    applyBuffer();
    ImmediateModeOGLRenderer::glBlendFunc(src, dest);
}
void VAOGLRenderer::glCallList(int id) {
    applyBuffer();
    ImmediateModeOGLRenderer::glCallList(id);
}
void VAOGLRenderer::glClear(int value) {
    applyBuffer();
    ImmediateModeOGLRenderer::glClear(value);
}
void VAOGLRenderer::glClipPlane(int plane, const double* equation) {
    applyBuffer();
    ImmediateModeOGLRenderer::glClipPlane(plane, equation);
}
void VAOGLRenderer::glColorMask(bool red, bool green, bool blue, bool alpha) {
    applyBuffer();
    ImmediateModeOGLRenderer::glColorMask(red, green, blue, alpha);
}
void VAOGLRenderer::glDisable(int item) {
    applyBuffer();
    ImmediateModeOGLRenderer::glDisable(item);
}
void VAOGLRenderer::glEnable(int item) {
    applyBuffer();
    ImmediateModeOGLRenderer::glEnable(item);
}
void VAOGLRenderer::glLineWidth(float width) {
    applyBuffer();
    ImmediateModeOGLRenderer::glLineWidth(width);
}
void VAOGLRenderer::glPointSize(float size) {
    applyBuffer();
    ImmediateModeOGLRenderer::glPointSize(size);
}
void VAOGLRenderer::glPopMatrix() {
    applyBuffer();
    ImmediateModeOGLRenderer::glPopMatrix();
}
void VAOGLRenderer::glPushMatrix() {
    applyBuffer();
    ImmediateModeOGLRenderer::glPushMatrix();
}
void VAOGLRenderer::glRotatef(float angle, float x, float y, float z) {
    applyBuffer();
    ImmediateModeOGLRenderer::glRotatef(angle, x, y, z);
}
void VAOGLRenderer::glScalef(float x, float y, float z) {
    applyBuffer();
    ImmediateModeOGLRenderer::glScalef(x, y, z);
}
void VAOGLRenderer::glScissor(int x, int y, int width, int height) {
    applyBuffer();
    ImmediateModeOGLRenderer::glScissor(x, y, width, height);
}
void VAOGLRenderer::glTexEnvi(int target, int mode, int value) {
    applyBuffer();
    ImmediateModeOGLRenderer::glTexEnvi(target, mode, value);
}
void VAOGLRenderer::glTranslatef(float x, float y, float z) {
    applyBuffer();
    ImmediateModeOGLRenderer::glTranslatef(x, y, z);
}

void VAOGLRenderer::glLoadMatrix(const float* matrix) {
    // Sent vertices are forgotten too: keeping them would draw them again under the new matrix.
    applyBuffer();
    ImmediateModeOGLRenderer::glLoadMatrix(matrix);
}

void VAOGLRenderer::glNewList(int id, int option) {
    // A counter rather than a flag, so nested lists work: recording() stays true until every
    // glNewList has met its glEndList.
    listMode++;
    ImmediateModeOGLRenderer::glNewList(id, option);
}

void VAOGLRenderer::glEndList() {
    listMode--;
    ImmediateModeOGLRenderer::glEndList();
}

}  // namespace tavix
