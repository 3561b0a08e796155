#pragma once
// The render back end: every OpenGL call of the engine goes through one object of this interface.
// Do not include the OpenGL headers next to this one: their macros have the names of the constants below.
#include <span>

namespace tavix {

class SGL {
public:
    static constexpr int GL_TEXTURE_2D = 0x0DE1;
    static constexpr int GL_RGBA = 0x1908;
    static constexpr int GL_RGB = 0x1907;
    static constexpr int GL_ALPHA = 0x1906;
    static constexpr int GL_UNSIGNED_BYTE = 0x1401;
    static constexpr int GL_FLOAT = 0x1406;
    static constexpr int GL_LINEAR = 0x2601;
    static constexpr int GL_NEAREST = 0x2600;
    static constexpr int GL_POINT_SMOOTH = 0x0B10;
    static constexpr int GL_POLYGON_SMOOTH = 0x0B41;
    static constexpr int GL_LINE_SMOOTH = 0x0B20;
    static constexpr int GL_SCISSOR_TEST = 0x0C11;
    static constexpr int GL_DEPTH_TEST = 0x0B71;
    static constexpr int GL_LIGHTING = 0x0B50;
    static constexpr int GL_MODULATE = 0x2100;
    static constexpr int GL_TEXTURE_ENV = 0x2300;
    static constexpr int GL_TEXTURE_ENV_MODE = 0x2200;
    static constexpr int GL_TEXTURE_MAG_FILTER = 0x2800;
    static constexpr int GL_TEXTURE_MIN_FILTER = 0x2801;
    static constexpr int GL_TEXTURE_WRAP_S = 0x2802;
    static constexpr int GL_TEXTURE_WRAP_T = 0x2803;
    static constexpr int GL_CLAMP = 0x2900;
    static constexpr int GL_MIRROR_CLAMP_TO_EDGE_EXT = 0x8743;
    static constexpr int GL_COLOR_SUM_EXT = 0x8458;
    static constexpr int GL_QUADS = 0x0007;
    static constexpr int GL_POINTS = 0x0000;
    static constexpr int GL_LINES = 0x0001;
    static constexpr int GL_LINE_LOOP = 0x0002;
    static constexpr int GL_LINE_STRIP = 0x0003;
    static constexpr int GL_TRIANGLES = 0x0004;
    static constexpr int GL_TRIANGLE_STRIP = 0x0005;
    static constexpr int GL_TRIANGLE_FAN = 0x0006;
    static constexpr int GL_POLYGON = 0x0009;
    static constexpr int GL_ZERO = 0;
    static constexpr int GL_ONE = 1;
    static constexpr int GL_SRC_COLOR = 0x0300;
    static constexpr int GL_ONE_MINUS_SRC_COLOR = 0x0301;
    static constexpr int GL_SRC_ALPHA = 0x0302;
    static constexpr int GL_ONE_MINUS_SRC_ALPHA = 0x0303;
    static constexpr int GL_DST_ALPHA = 0x0304;
    static constexpr int GL_ONE_MINUS_DST_ALPHA = 0x0305;
    static constexpr int GL_NEVER = 0x0200;
    static constexpr int GL_EQUAL = 0x0202;
    static constexpr int GL_ALWAYS = 0x0207;
    static constexpr int GL_NOTEQUAL = 0x0205;
    static constexpr int GL_COMPILE = 0x1300;
    static constexpr int GL_COMPILE_AND_EXECUTE = 0x1301;
    static constexpr int GL_MAX_TEXTURE_SIZE = 0x0D33;
    static constexpr int GL_COLOR_BUFFER_BIT = 0x4000;
    static constexpr int GL_DEPTH_BUFFER_BIT = 0x0100;
    static constexpr int GL_BLEND = 0x0BE2;
    static constexpr int GL_COLOR_CLEAR_VALUE = 0x0C22;
    static constexpr int GL_LINE_WIDTH = 0x0B21;
    static constexpr int GL_MODELVIEW_MATRIX = 0x0BA6;
    static constexpr int GL_MODELVIEW = 0x1700;
    static constexpr int GL_PROJECTION = 0x1701;
    static constexpr int GL_SMOOTH = 0x1D01;
    static constexpr int GL_EXTENSIONS = 0x1F03;
    static constexpr int GL_VERTEX_ARRAY = 0x8074;
    static constexpr int GL_COLOR_ARRAY = 0x8076;
    static constexpr int GL_TEXTURE_COORD_ARRAY = 0x8078;
    static constexpr int GL_RGBA8 = 0x8058;
    static constexpr int GL_RGBA16 = 0x805B;
    static constexpr int GL_PACK_ALIGNMENT = 0x0D05;
    static constexpr int GL_UNPACK_ALIGNMENT = 0x0CF5;
    static constexpr int GL_CLIP_PLANE0 = 0x3000;
    static constexpr int GL_CLIP_PLANE1 = 0x3001;
    static constexpr int GL_CLIP_PLANE2 = 0x3002;
    static constexpr int GL_CLIP_PLANE3 = 0x3003;

    virtual ~SGL() = default;

    /// A top-left orthographic view of the display, with a smaller logical screen centred on it.
    virtual void enterOrtho(int xsize, int ysize) = 0;
    /// Sends anything the back end still holds.
    virtual void flush() = 0;
    /// The colour last set (four floats, alpha already scaled).
    virtual const float* getCurrentColor() = 0;
    virtual void glBegin(int geomType) = 0;
    virtual void glBindTexture(int target, int id) = 0;
    virtual void glBlendFunc(int src, int dest) = 0;
    virtual void glCallList(int id) = 0;
    virtual void glClear(int value) = 0;
    virtual void glClearColor(float red, float green, float blue, float alpha) = 0;
    virtual void glClearDepth(float value) = 0;
    virtual void glClipPlane(int plane, const double* equation) = 0;
    virtual void glColor4f(float r, float g, float b, float a) = 0;
    virtual void glColorMask(bool red, bool green, bool blue, bool alpha) = 0;
    virtual void glCopyTexImage2D(int target, int level, int internalFormat, int x, int y, int width, int height,
                                  int border) = 0;
    virtual void glDeleteLists(int list, int count) = 0;
    virtual void glDeleteTextures(std::span<const int> ids) = 0;
    virtual void glDepthFunc(int func) = 0;
    virtual void glDepthMask(bool mask) = 0;
    virtual void glDisable(int item) = 0;
    virtual void glEnable(int item) = 0;
    virtual void glEnd() = 0;
    virtual void glEndList() = 0;
    /// The first of `count` new display-list names.
    virtual int glGenLists(int count) = 0;
    virtual void glGetFloat(int id, float* ret) = 0;
    virtual void glGetInteger(int id, int* ret) = 0;
    virtual void glGetTexImage(int target, int level, int format, int type, unsigned char* pixels) = 0;
    virtual void glLineWidth(float width) = 0;
    virtual void glLoadIdentity() = 0;
    virtual void glLoadMatrix(const float* matrix) = 0;
    virtual void glNewList(int id, int option) = 0;
    virtual void glPointSize(float size) = 0;
    virtual void glPopMatrix() = 0;
    virtual void glPushMatrix() = 0;
    virtual void glReadPixels(int x, int y, int width, int height, int format, int type,
                              unsigned char* pixels) = 0;
    virtual void glRotatef(float angle, float x, float y, float z) = 0;
    virtual void glScalef(float x, float y, float z) = 0;
    virtual void glScissor(int x, int y, int width, int height) = 0;
    virtual void glTexCoord2f(float u, float v) = 0;
    virtual void glTexEnvi(int target, int mode, int value) = 0;
    virtual void glTexParameteri(int target, int param, int value) = 0;
    virtual void glTranslatef(float x, float y, float z) = 0;
    virtual void glVertex2f(float x, float y) = 0;
    virtual void glVertex3f(float x, float y, float z) = 0;
    /// Texture making, state saving and capability queries: the loaders, textures and the safe block
    /// reach OpenGL through these too.
    virtual void glGenTextures(std::span<int> ids) = 0;
    virtual void glTexImage2D(int target, int level, int internalFormat, int width, int height, int border,
                              int format, int type, const void* pixels) = 0;
    virtual void glPixelStorei(int name, int value) = 0;
    virtual void glMatrixMode(int mode) = 0;
    virtual void glPushAttrib(unsigned mask) = 0;
    virtual void glPopAttrib() = 0;
    virtual void glPushClientAttrib(unsigned mask) = 0;
    virtual void glPopClientAttrib() = 0;
    /// Setting up a drawing target of its own: the image contexts reach OpenGL through these.
    virtual void glShadeModel(int mode) = 0;
    virtual void glViewport(int x, int y, int width, int height) = 0;
    virtual void glOrtho(double left, double right, double bottom, double top, double zNear, double zFar) = 0;
    virtual void glReadBuffer(int mode) = 0;
    /// Frame-buffer objects (GL_EXT_framebuffer_object): only called when canFramebufferObject() says so.
    virtual void glGenFramebuffersEXT(std::span<int> ids) = 0;
    virtual void glDeleteFramebuffersEXT(std::span<const int> ids) = 0;
    virtual void glBindFramebufferEXT(int target, int framebuffer) = 0;
    virtual void glFramebufferTexture2DEXT(int target, int attachment, int textarget, int texture, int level) = 0;
    virtual int glCheckFramebufferStatusEXT(int target) = 0;
    /// Queries OpenGL's error state and discards it (it only makes sure a context answers).
    virtual void glGetError() = 0;
    /// Whether an OpenGL context is current.
    virtual bool hasContext() = 0;
    virtual bool canSecondaryColor() = 0;
    virtual bool canTextureMirrorClamp() = 0;
    virtual bool canFramebufferObject() = 0;
    virtual void glSecondaryColor3ubEXT(unsigned char r, unsigned char g, unsigned char b) = 0;
    /// Sets up OpenGL for 2D drawing on a display of this size.
    virtual void initDisplay(int width, int height) = 0;
    /// Multiplies the alpha of every later colour by this value.
    virtual void setGlobalAlphaScale(double alphaScale) = 0;
};

}  // namespace tavix
