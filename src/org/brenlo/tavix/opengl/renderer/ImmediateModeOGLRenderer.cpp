/*
 * Passes SGL calls to the swappable GLFunctions table, with three kinds of bookkeeping on the way.
 * Translations of the model view outside display lists can be folded into a pending offset. That
 * offset is added to each vertex and handed to OpenGL only when a call depends on the matrix
 * state. The matrix mode, the nesting of display lists and the modes saved by attribute pushes are
 * tracked to decide when folding applies. Colours have their alpha scaled by a global factor, and
 * the texture coordinate is reset after textured primitives.
 */
#include "org/brenlo/tavix/opengl/renderer/ImmediateModeOGLRenderer.h"

#include "org/brenlo/tavix/opengl/renderer/GLFunctions.h"

namespace tavix {

namespace {
const GLFunctions& gl() { return GLFunctions::get(); }
// The transform-bit mask of glPushAttrib; glPushAttrib tests it to know whether the pop restores
// the matrix mode.
constexpr unsigned TRANSFORM_BIT = 0x1000;
}  // namespace

// Hands the folded offset to OpenGL as one translation and clears it: a pending (5, 3, 0) becomes
// glTranslatef(5, 3, 0), after which vertices go out unchanged.
void ImmediateModeOGLRenderer::applyTranslation() {
    if (pending[0] == 0 && pending[1] == 0 && pending[2] == 0) return;
    gl().Translatef(pending[0], pending[1], pending[2]);
    pending[0] = pending[1] = pending[2] = 0;
}

// Sets the display's fixed state; the pending offset is applied first, while the old matrix mode
// still holds.
void ImmediateModeOGLRenderer::initDisplay(int width, int height) {
    applyTranslation();
    this->width = width;
    this->height = height;
    gl().GetString(GL_EXTENSIONS);
    gl().Enable(GL_TEXTURE_2D);
    gl().ShadeModel(GL_SMOOTH);
    gl().Disable(GL_DEPTH_TEST);
    gl().Disable(GL_LIGHTING);
    gl().ClearColor(0, 0, 0, 0);
    gl().ClearDepth(1);
    gl().Enable(GL_BLEND);
    gl().BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl().Viewport(0, 0, width, height);
    gl().MatrixMode(GL_MODELVIEW);
    modelview = true;
}

void ImmediateModeOGLRenderer::enterOrtho(int xsize, int ysize) {
    applyTranslation();
    gl().MatrixMode(GL_PROJECTION);
    gl().LoadIdentity();
    // Top is 0 and bottom is the height, so y grows downward here, the opposite of the image
    // contexts' projection.
    gl().Ortho(0, width, height, 0, 1, -1);
    gl().MatrixMode(GL_MODELVIEW);
    // Centres a smaller area by whole pixels: width 800 and xsize 640 move x by 80, and 801 and
    // 640 give 161 / 2 = 80 by integer division. Sent straight to OpenGL, so it is never folded.
    gl().Translatef(static_cast<float>((width - xsize) / 2), static_cast<float>((height - ysize) / 2), 0);
    modelview = true;
}

// Flushing only sends the pending offset, so the matrix on OpenGL is right before others read or
// change it.
void ImmediateModeOGLRenderer::flush() { applyTranslation(); }

const float* ImmediateModeOGLRenderer::getCurrentColor() { return current; }

void ImmediateModeOGLRenderer::glBegin(int geomType) {
    // Cleared for each primitive, so glEnd resets the texture coordinate only after a textured
    // one.
    texCoordsGiven = false;
    gl().Begin(geomType);
}
void ImmediateModeOGLRenderer::glBindTexture(int target, int id) { gl().BindTexture(target, id); }
void ImmediateModeOGLRenderer::glBlendFunc(int src, int dest) { gl().BlendFunc(src, dest); }
void ImmediateModeOGLRenderer::glCallList(int id) {
    // Applied first so the list is drawn under the full translation, since the list cannot see the
    // pending offset.
    applyTranslation();
    gl().CallList(id);
}
void ImmediateModeOGLRenderer::glClear(int value) { gl().Clear(value); }
void ImmediateModeOGLRenderer::glClearColor(float red, float green, float blue, float alpha) {
    gl().ClearColor(red, green, blue, alpha);
}
void ImmediateModeOGLRenderer::glClearDepth(float value) { gl().ClearDepth(value); }
void ImmediateModeOGLRenderer::glClipPlane(int plane, const double* equation) {
    // OpenGL transforms the plane by the model view at this call, so the pending offset must
    // already be in it.
    applyTranslation();
    gl().ClipPlane(plane, equation);
}

void ImmediateModeOGLRenderer::glColor4f(float r, float g, float b, float a) {
    // The stored and the sent colour both carry the scaled alpha: alpha 0.8 with scale 0.5 gives
    // 0.4, which getCurrentColor also returns.
    a *= alphaScale;
    current[0] = r;
    current[1] = g;
    current[2] = b;
    current[3] = a;
    gl().Color4f(r, g, b, a);
}

void ImmediateModeOGLRenderer::glColorMask(bool red, bool green, bool blue, bool alpha) {
    gl().ColorMask(red, green, blue, alpha);
}
void ImmediateModeOGLRenderer::glCopyTexImage2D(int target, int level, int internalFormat, int x, int y,
                                                int width, int height, int border) {
    gl().CopyTexImage2D(target, level, internalFormat, x, y, width, height, border);
}
void ImmediateModeOGLRenderer::glDeleteLists(int list, int count) { gl().DeleteLists(list, count); }
void ImmediateModeOGLRenderer::glDeleteTextures(std::span<const int> ids) {
    gl().DeleteTextures(static_cast<int>(ids.size()), reinterpret_cast<const unsigned*>(ids.data()));
}
void ImmediateModeOGLRenderer::glDepthFunc(int func) { gl().DepthFunc(func); }
void ImmediateModeOGLRenderer::glDepthMask(bool mask) { gl().DepthMask(mask); }
void ImmediateModeOGLRenderer::glDisable(int item) { gl().Disable(item); }
void ImmediateModeOGLRenderer::glEnable(int item) { gl().Enable(item); }
void ImmediateModeOGLRenderer::glEnd() {
    gl().End();
    // The primitive's last texture coordinate would stay OpenGL's current one. Mesa's software GL stores a
    // new copy of its fragment state (64 KB) for each draw that starts with another current value than the
    // last, and images are drawn one translated quad each: the board's cells took 9 MB of it a frame, and
    // the copying showed in the frame time. Textured primitives give a coordinate with every vertex, so a
    // fixed current one changes no pixel.
    if (texCoordsGiven) gl().TexCoord2f(0, 0);
}
void ImmediateModeOGLRenderer::glEndList() {
    // Never goes below 0, so an unmatched end cannot leave a negative count that keeps folding
    // off.
    if (lists > 0) lists--;
    gl().EndList();
}
int ImmediateModeOGLRenderer::glGenLists(int count) { return static_cast<int>(gl().GenLists(count)); }
void ImmediateModeOGLRenderer::glGetFloat(int id, float* ret) {
    // Applied so that a read of the model-view matrix includes the pending offset.
    applyTranslation();
    gl().GetFloatv(id, ret);
}
void ImmediateModeOGLRenderer::glGetInteger(int id, int* ret) {
    applyTranslation();
    gl().GetIntegerv(id, ret);
}
void ImmediateModeOGLRenderer::glGetTexImage(int target, int level, int format, int type,
                                             unsigned char* pixels) {
    gl().GetTexImage(target, level, format, type, pixels);
}
void ImmediateModeOGLRenderer::glLineWidth(float width) { gl().LineWidth(width); }
void ImmediateModeOGLRenderer::glLoadIdentity() {
    applyTranslation();
    gl().LoadIdentity();
}
void ImmediateModeOGLRenderer::glLoadMatrix(const float* matrix) {
    applyTranslation();
    gl().LoadMatrixf(matrix);
}
void ImmediateModeOGLRenderer::glNewList(int id, int option) {
    // Applied before recording starts, so the offset goes to the matrix rather than into the list;
    // while lists is above 0, translations are sent to OpenGL.
    applyTranslation();
    lists++;
    gl().NewList(id, option);
}
void ImmediateModeOGLRenderer::glPointSize(float size) { gl().PointSize(size); }
void ImmediateModeOGLRenderer::glPopMatrix() {
    applyTranslation();
    gl().PopMatrix();
}
void ImmediateModeOGLRenderer::glPushMatrix() {
    applyTranslation();
    gl().PushMatrix();
}
void ImmediateModeOGLRenderer::glReadPixels(int x, int y, int width, int height, int format, int type,
                                            unsigned char* pixels) {
    gl().ReadPixels(x, y, width, height, format, type, pixels);
}
void ImmediateModeOGLRenderer::glRotatef(float angle, float x, float y, float z) {
    applyTranslation();
    gl().Rotatef(angle, x, y, z);
}
void ImmediateModeOGLRenderer::glScalef(float x, float y, float z) {
    applyTranslation();
    gl().Scalef(x, y, z);
}
void ImmediateModeOGLRenderer::glScissor(int x, int y, int width, int height) { gl().Scissor(x, y, width, height); }
void ImmediateModeOGLRenderer::glTexCoord2f(float u, float v) {
    texCoordsGiven = true;
    gl().TexCoord2f(u, v);
}
void ImmediateModeOGLRenderer::glTexEnvi(int target, int mode, int value) { gl().TexEnvi(target, mode, value); }
void ImmediateModeOGLRenderer::glTexParameteri(int target, int param, int value) {
    gl().TexParameteri(target, param, value);
}
void ImmediateModeOGLRenderer::glTranslatef(float x, float y, float z) {
    // A translation of the model view moves what follows as the same offset on each vertex would; the
    // projection's and a display list's must reach OpenGL.
    if (foldTranslations && modelview && lists == 0) {
        // Two glTranslatef(10, 0, 0) calls leave pending at (20, 0, 0); a glVertex2f(1, 1) then
        // goes out as (21, 1).
        pending[0] += x;
        pending[1] += y;
        pending[2] += z;
        return;
    }
    gl().Translatef(x, y, z);
}
void ImmediateModeOGLRenderer::glVertex2f(float x, float y) {
    // A 2D vertex becomes a 3D one only when a z offset is pending, so plain 2D drawing keeps its
    // two-value calls.
    if (pending[2] != 0)
        gl().Vertex3f(x + pending[0], y + pending[1], pending[2]);
    else
        gl().Vertex2f(x + pending[0], y + pending[1]);
}
void ImmediateModeOGLRenderer::glVertex3f(float x, float y, float z) {
    gl().Vertex3f(x + pending[0], y + pending[1], z + pending[2]);
}

void ImmediateModeOGLRenderer::setGlobalAlphaScale(double alphaScale) {
    this->alphaScale = static_cast<float>(alphaScale);
}

void ImmediateModeOGLRenderer::glGenTextures(std::span<int> ids) {
    gl().GenTextures(static_cast<int>(ids.size()), reinterpret_cast<unsigned*>(ids.data()));
}
void ImmediateModeOGLRenderer::glTexImage2D(int target, int level, int internalFormat, int width, int height,
                                            int border, int format, int type, const void* pixels) {
    gl().TexImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
}
void ImmediateModeOGLRenderer::glPixelStorei(int name, int value) { gl().PixelStorei(name, value); }
void ImmediateModeOGLRenderer::glMatrixMode(int mode) {
    // Applied in the old mode, so the offset lands on the model-view matrix it belongs to.
    applyTranslation();
    modelview = mode == GL_MODELVIEW;
    gl().MatrixMode(mode);
}
void ImmediateModeOGLRenderer::glPushAttrib(unsigned mask) {
    applyTranslation();
    // The transform bit saves the matrix mode, which the pop brings back.
    pushedModes.push_back((mask & TRANSFORM_BIT) == 0 ? -1 : modelview ? 1 : 0);
    gl().PushAttrib(mask);
}
void ImmediateModeOGLRenderer::glPopAttrib() {
    applyTranslation();
    // A pop without a recorded push leaves the mode flag as it is; a recorded -1 only drops its
    // entry.
    if (!pushedModes.empty()) {
        if (pushedModes.back() >= 0) modelview = pushedModes.back() == 1;
        pushedModes.pop_back();
    }
    gl().PopAttrib();
}
void ImmediateModeOGLRenderer::glPushClientAttrib(unsigned mask) { gl().PushClientAttrib(mask); }
void ImmediateModeOGLRenderer::glPopClientAttrib() { gl().PopClientAttrib(); }

void ImmediateModeOGLRenderer::glShadeModel(int mode) { gl().ShadeModel(mode); }
void ImmediateModeOGLRenderer::glViewport(int x, int y, int width, int height) { gl().Viewport(x, y, width, height); }
void ImmediateModeOGLRenderer::glOrtho(double left, double right, double bottom, double top, double zNear,
                                       double zFar) {
    applyTranslation();
    gl().Ortho(left, right, bottom, top, zNear, zFar);
}
void ImmediateModeOGLRenderer::glReadBuffer(int mode) { gl().ReadBuffer(mode); }
void ImmediateModeOGLRenderer::glGenFramebuffersEXT(std::span<int> ids) {
    gl().GenFramebuffersEXT(static_cast<int>(ids.size()), reinterpret_cast<unsigned*>(ids.data()));
}
void ImmediateModeOGLRenderer::glDeleteFramebuffersEXT(std::span<const int> ids) {
    gl().DeleteFramebuffersEXT(static_cast<int>(ids.size()), reinterpret_cast<const unsigned*>(ids.data()));
}
void ImmediateModeOGLRenderer::glBindFramebufferEXT(int target, int framebuffer) {
    gl().BindFramebufferEXT(target, framebuffer);
}
void ImmediateModeOGLRenderer::glFramebufferTexture2DEXT(int target, int attachment, int textarget, int texture,
                                                         int level) {
    gl().FramebufferTexture2DEXT(target, attachment, textarget, texture, level);
}
int ImmediateModeOGLRenderer::glCheckFramebufferStatusEXT(int target) {
    return static_cast<int>(gl().CheckFramebufferStatusEXT(target));
}

// Reads and drops the error, which clears OpenGL's error flag.
void ImmediateModeOGLRenderer::glGetError() { gl().GetError(); }

bool ImmediateModeOGLRenderer::hasContext() { return gl().hasContext(); }

// Extension checks match whole names in the current context's extension list, so they need a
// current context.
bool ImmediateModeOGLRenderer::canSecondaryColor() { return gl().hasExtension("GL_EXT_secondary_color"); }

bool ImmediateModeOGLRenderer::canTextureMirrorClamp() {
    return gl().hasExtension("GL_EXT_texture_mirror_clamp");
}

bool ImmediateModeOGLRenderer::canFramebufferObject() { return gl().hasExtension("GL_EXT_framebuffer_object"); }

void ImmediateModeOGLRenderer::glSecondaryColor3ubEXT(unsigned char b, unsigned char c, unsigned char d) {
    gl().SecondaryColor3ubEXT(b, c, d);
}

}  // namespace tavix
