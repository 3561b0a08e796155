#pragma once
// The back end in use: every call goes straight to OpenGL, except translations of the model-view matrix. Those
// it holds and adds to the vertices sent, until a call needs the matrix itself (a push or pop, another
// transformation, a display list, a query, flush): images are drawn one translated quad each, and a matrix
// change between two quads makes them two draws, each far dearer in Mesa's software GL than a quad.
#include <vector>

#include "org/brenlo/tavix/opengl/renderer/SGL.h"

namespace tavix {

class ImmediateModeOGLRenderer : public SGL {
public:
    void enterOrtho(int xsize, int ysize) override;
    void flush() override;
    const float* getCurrentColor() override;
    void glBegin(int geomType) override;
    void glBindTexture(int target, int id) override;
    void glBlendFunc(int src, int dest) override;
    void glCallList(int id) override;
    void glClear(int value) override;
    void glClearColor(float red, float green, float blue, float alpha) override;
    void glClearDepth(float value) override;
    void glClipPlane(int plane, const double* equation) override;
    void glColor4f(float r, float g, float b, float a) override;
    void glColorMask(bool red, bool green, bool blue, bool alpha) override;
    void glCopyTexImage2D(int target, int level, int internalFormat, int x, int y, int width, int height,
                          int border) override;
    void glDeleteLists(int list, int count) override;
    void glDeleteTextures(std::span<const int> ids) override;
    void glDepthFunc(int func) override;
    void glDepthMask(bool mask) override;
    void glDisable(int item) override;
    void glEnable(int item) override;
    void glEnd() override;
    void glEndList() override;
    int glGenLists(int count) override;
    void glGetFloat(int id, float* ret) override;
    void glGetInteger(int id, int* ret) override;
    void glGetTexImage(int target, int level, int format, int type, unsigned char* pixels) override;
    void glLineWidth(float width) override;
    void glLoadIdentity() override;
    void glLoadMatrix(const float* matrix) override;
    void glNewList(int id, int option) override;
    void glPointSize(float size) override;
    void glPopMatrix() override;
    void glPushMatrix() override;
    void glReadPixels(int x, int y, int width, int height, int format, int type, unsigned char* pixels) override;
    void glRotatef(float angle, float x, float y, float z) override;
    void glScalef(float x, float y, float z) override;
    void glScissor(int x, int y, int width, int height) override;
    void glTexCoord2f(float u, float v) override;
    void glTexEnvi(int target, int mode, int value) override;
    void glTexParameteri(int target, int param, int value) override;
    void glTranslatef(float x, float y, float z) override;
    void glVertex2f(float x, float y) override;
    void glVertex3f(float x, float y, float z) override;
    void initDisplay(int width, int height) override;
    void setGlobalAlphaScale(double alphaScale) override;

    void glGenTextures(std::span<int> ids) override;
    void glTexImage2D(int target, int level, int internalFormat, int width, int height, int border, int format,
                      int type, const void* pixels) override;
    void glPixelStorei(int name, int value) override;
    void glMatrixMode(int mode) override;
    void glPushAttrib(unsigned mask) override;
    void glPopAttrib() override;
    void glPushClientAttrib(unsigned mask) override;
    void glPopClientAttrib() override;
    void glShadeModel(int mode) override;
    void glViewport(int x, int y, int width, int height) override;
    void glOrtho(double left, double right, double bottom, double top, double zNear, double zFar) override;
    void glReadBuffer(int mode) override;
    void glGenFramebuffersEXT(std::span<int> ids) override;
    void glDeleteFramebuffersEXT(std::span<const int> ids) override;
    void glBindFramebufferEXT(int target, int framebuffer) override;
    void glFramebufferTexture2DEXT(int target, int attachment, int textarget, int texture, int level) override;
    int glCheckFramebufferStatusEXT(int target) override;
    void glGetError() override;
    bool hasContext() override;
    bool canSecondaryColor() override;
    bool canTextureMirrorClamp() override;
    bool canFramebufferObject() override;
    void glSecondaryColor3ubEXT(unsigned char b, unsigned char c, unsigned char d) override;

protected:
    int width = 0;
    int height = 0;
    /// The last colour sent, alpha already scaled.
    float current[4] = {1, 1, 1, 1};
    float alphaScale = 1;
    /// Whether the primitive being drawn gave texture coordinates; its end then resets the current one.
    bool texCoordsGiven = false;
    /// Whether translations of the model-view matrix may be held here and added to the vertices.
    bool foldTranslations = true;

    /// Sends the held translation to OpenGL's matrix.
    void applyTranslation();

private:
    /// The translation held back from the model-view matrix, added to every vertex sent.
    float pending[3] = {0, 0, 0};
    /// Whether the matrix mode is the model view's.
    bool modelview = true;
    /// Display lists being compiled: their translations must go into the list.
    int lists = 0;
    /// For each attribute push, the matrix mode it saved (1 the model view's, 0 another), or -1 if none.
    std::vector<signed char> pushedModes;
};

}  // namespace tavix
