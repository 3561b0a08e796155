#pragma once
// The raw OpenGL entry points, as one swappable table under the render back end: only the back ends in
// this folder call it; everything else draws, loads textures and saves state through SGL. The engine's own
// code never includes the OpenGL headers (their macros would clash with the constants of SGL); a
// recording table can stand in for the real one so that tests see exact call sequences.
#include <cstdint>

namespace tavix {

struct GLFunctions {
    // OpenGL 1.1 (the argument types are those of the OpenGL typedefs on this platform).
    void (*Begin)(unsigned mode);
    void (*BindTexture)(unsigned target, unsigned texture);
    void (*BlendFunc)(unsigned sfactor, unsigned dfactor);
    void (*CallList)(unsigned list);
    void (*Clear)(unsigned mask);
    void (*ClearColor)(float r, float g, float b, float a);
    void (*ClearDepth)(double depth);
    void (*ClipPlane)(unsigned plane, const double* equation);
    void (*Color4f)(float r, float g, float b, float a);
    void (*ColorMask)(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
    void (*ColorPointer)(int size, unsigned type, int stride, const void* pointer);
    void (*CopyTexImage2D)(unsigned target, int level, unsigned internalFormat, int x, int y, int width,
                           int height, int border);
    void (*DeleteLists)(unsigned list, int range);
    void (*DeleteTextures)(int n, const unsigned* textures);
    void (*DepthFunc)(unsigned func);
    void (*DepthMask)(unsigned char flag);
    void (*Disable)(unsigned cap);
    void (*DisableClientState)(unsigned array);
    void (*DrawArrays)(unsigned mode, int first, int count);
    void (*Enable)(unsigned cap);
    void (*EnableClientState)(unsigned array);
    void (*End)();
    void (*EndList)();
    unsigned (*GenLists)(int range);
    void (*GenTextures)(int n, unsigned* textures);
    unsigned (*GetError)();
    void (*GetFloatv)(unsigned pname, float* params);
    void (*GetIntegerv)(unsigned pname, int* params);
    const unsigned char* (*GetString)(unsigned name);
    void (*GetTexImage)(unsigned target, int level, unsigned format, unsigned type, void* pixels);
    void (*LineWidth)(float width);
    void (*LoadIdentity)();
    void (*LoadMatrixf)(const float* m);
    void (*MatrixMode)(unsigned mode);
    void (*NewList)(unsigned list, unsigned mode);
    void (*Ortho)(double left, double right, double bottom, double top, double zNear, double zFar);
    void (*PixelStorei)(unsigned pname, int param);
    void (*PointSize)(float size);
    void (*PopAttrib)();
    void (*PopClientAttrib)();
    void (*PopMatrix)();
    void (*PushAttrib)(unsigned mask);
    void (*PushClientAttrib)(unsigned mask);
    void (*PushMatrix)();
    void (*ReadPixels)(int x, int y, int width, int height, unsigned format, unsigned type, void* pixels);
    void (*Rotatef)(float angle, float x, float y, float z);
    void (*Scalef)(float x, float y, float z);
    void (*Scissor)(int x, int y, int width, int height);
    void (*ShadeModel)(unsigned mode);
    void (*TexCoord2f)(float s, float t);
    void (*TexCoordPointer)(int size, unsigned type, int stride, const void* pointer);
    void (*TexEnvi)(unsigned target, unsigned pname, int param);
    void (*TexImage2D)(unsigned target, int level, int internalFormat, int width, int height, int border,
                       unsigned format, unsigned type, const void* pixels);
    void (*TexParameteri)(unsigned target, unsigned pname, int param);
    void (*Translatef)(float x, float y, float z);
    void (*Vertex2f)(float x, float y);
    void (*Vertex3f)(float x, float y, float z);
    void (*VertexPointer)(int size, unsigned type, int stride, const void* pointer);
    void (*Viewport)(int x, int y, int width, int height);
    // GL_EXT_secondary_color; only called when the context offers the extension.
    void (*SecondaryColor3ubEXT)(unsigned char r, unsigned char g, unsigned char b);
    // Drawing into textures: GL_EXT_framebuffer_object (only called when the context offers it) and the
    // read buffer that goes with a bound frame buffer.
    void (*ReadBuffer)(unsigned mode);
    void (*GenFramebuffersEXT)(int n, unsigned* framebuffers);
    void (*DeleteFramebuffersEXT)(int n, const unsigned* framebuffers);
    void (*BindFramebufferEXT)(unsigned target, unsigned framebuffer);
    void (*FramebufferTexture2DEXT)(unsigned target, unsigned attachment, unsigned textarget, unsigned texture,
                                    int level);
    unsigned (*CheckFramebufferStatusEXT)(unsigned target);

    /// Whether the current context lists the named extension.
    bool hasExtension(const char* name) const;
    /// Whether an OpenGL context is current (the version string is only there with one).
    bool hasContext() const;

    /// The table in use by the back ends.
    static const GLFunctions& get();
    /// Installs another table (a test's recorder); null goes back to the real OpenGL.
    static void set(const GLFunctions* table);
    /// The real OpenGL entry points.
    static const GLFunctions& system();
};

}  // namespace tavix
