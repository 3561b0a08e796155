#pragma once
// A back end that collects vertices of one primitive type and sends them as vertex arrays.
#include <vector>

#include "org/brenlo/tavix/opengl/renderer/ImmediateModeOGLRenderer.h"

namespace tavix {

class VAOGLRenderer : public ImmediateModeOGLRenderer {
public:
    /// Below this many vertices a batch is sent in immediate mode: setting up arrays costs more.
    static constexpr int TOLERANCE = 20;
    static constexpr int NONE = -1;
    static constexpr int MAX_VERTS = 5000;

    VAOGLRenderer();

    void initDisplay(int width, int height) override;
    void glBegin(int geomType) override;
    void glEnd() override;
    void glColor4f(float r, float g, float b, float a) override;
    void glTexCoord2f(float u, float v) override;
    void glVertex2f(float x, float y) override;
    void glVertex3f(float x, float y, float z) override;
    void flush() override;
    const float* getCurrentColor() override;

    void glBindTexture(int target, int id) override;
    void glBlendFunc(int src, int dest) override;
    void glCallList(int id) override;
    void glClear(int value) override;
    void glClipPlane(int plane, const double* equation) override;
    void glColorMask(bool red, bool green, bool blue, bool alpha) override;
    void glDisable(int item) override;
    void glEnable(int item) override;
    void glLineWidth(float width) override;
    void glPointSize(float size) override;
    void glPopMatrix() override;
    void glPushMatrix() override;
    void glRotatef(float angle, float x, float y, float z) override;
    void glScalef(float x, float y, float z) override;
    void glScissor(int x, int y, int width, int height) override;
    void glTexEnvi(int target, int mode, int value) override;
    void glTranslatef(float x, float y, float z) override;
    void glLoadMatrix(const float* matrix) override;
    void glNewList(int id, int option) override;
    void glEndList() override;

private:
    /// Whether a batch of this many vertices of this type ends on a whole primitive.
    static bool isSplittable(int count, int type);
    void applyBuffer();
    void flushBuffer();
    bool recording() const { return listMode > 0; }

    int currentType = NONE;
    float color[4] = {1, 1, 1, 1};
    float tex[2] = {0, 0};
    int vertIndex = 0;
    // Sized for MAX_VERTS; a batch that cannot be split (a fan, a strip) grows them instead of overflowing.
    std::vector<float> verts;
    std::vector<float> cols;
    std::vector<float> texs;
    int listMode = 0;
};

}  // namespace tavix
