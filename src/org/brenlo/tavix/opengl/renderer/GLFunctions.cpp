// The only engine file that includes the OpenGL headers.
#define GL_GLEXT_PROTOTYPES 1
#include "org/brenlo/tavix/opengl/renderer/GLFunctions.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>

namespace tavix {

namespace {

// Filled by name, so a member added to the table in any place cannot shift the others.
const GLFunctions kSystem = {
    .Begin = glBegin,
    .BindTexture = glBindTexture,
    .BlendFunc = glBlendFunc,
    .CallList = glCallList,
    .Clear = glClear,
    .ClearColor = glClearColor,
    .ClearDepth = glClearDepth,
    .ClipPlane = glClipPlane,
    .Color4f = glColor4f,
    .ColorMask = glColorMask,
    .ColorPointer = glColorPointer,
    .CopyTexImage2D = glCopyTexImage2D,
    .DeleteLists = glDeleteLists,
    .DeleteTextures = glDeleteTextures,
    .DepthFunc = glDepthFunc,
    .DepthMask = glDepthMask,
    .Disable = glDisable,
    .DisableClientState = glDisableClientState,
    .DrawArrays = glDrawArrays,
    .Enable = glEnable,
    .EnableClientState = glEnableClientState,
    .End = glEnd,
    .EndList = glEndList,
    .GenLists = glGenLists,
    .GenTextures = glGenTextures,
    .GetError = glGetError,
    .GetFloatv = glGetFloatv,
    .GetIntegerv = glGetIntegerv,
    .GetString = glGetString,
    .GetTexImage = glGetTexImage,
    .LineWidth = glLineWidth,
    .LoadIdentity = glLoadIdentity,
    .LoadMatrixf = glLoadMatrixf,
    .MatrixMode = glMatrixMode,
    .NewList = glNewList,
    .Ortho = glOrtho,
    .PixelStorei = glPixelStorei,
    .PointSize = glPointSize,
    .PopAttrib = glPopAttrib,
    .PopClientAttrib = glPopClientAttrib,
    .PopMatrix = glPopMatrix,
    .PushAttrib = glPushAttrib,
    .PushClientAttrib = glPushClientAttrib,
    .PushMatrix = glPushMatrix,
    .ReadPixels = glReadPixels,
    .Rotatef = glRotatef,
    .Scalef = glScalef,
    .Scissor = glScissor,
    .ShadeModel = glShadeModel,
    .TexCoord2f = glTexCoord2f,
    .TexCoordPointer = glTexCoordPointer,
    .TexEnvi = glTexEnvi,
    .TexImage2D = glTexImage2D,
    .TexParameteri = glTexParameteri,
    .Translatef = glTranslatef,
    .Vertex2f = glVertex2f,
    .Vertex3f = glVertex3f,
    .VertexPointer = glVertexPointer,
    .Viewport = glViewport,
    // The core entry point of the same call; the library exports only core names.
    .SecondaryColor3ubEXT = glSecondaryColor3ub,
    .ReadBuffer = glReadBuffer,
    // The core frame-buffer calls: same enumerations and arguments as the extension's, and the engine
    // only binds names it generated.
    .GenFramebuffersEXT = glGenFramebuffers,
    .DeleteFramebuffersEXT = glDeleteFramebuffers,
    .BindFramebufferEXT = glBindFramebuffer,
    .FramebufferTexture2DEXT = glFramebufferTexture2D,
    .CheckFramebufferStatusEXT = glCheckFramebufferStatus,
};

const GLFunctions* active = &kSystem;

}  // namespace

bool GLFunctions::hasExtension(const char* name) const {
    const unsigned char* raw = GetString(GL_EXTENSIONS);
    if (!raw) return false;
    const char* list = reinterpret_cast<const char*>(raw);
    std::size_t length = std::strlen(name);
    // Whole words only: one extension's name can be the prefix of another's.
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name)) {
        bool startsWord = p == list || p[-1] == ' ';
        bool endsWord = p[length] == ' ' || p[length] == '\0';
        if (startsWord && endsWord) return true;
    }
    return false;
}

bool GLFunctions::hasContext() const { return GetString(GL_VERSION) != nullptr; }

const GLFunctions& GLFunctions::get() { return *active; }

void GLFunctions::set(const GLFunctions* table) { active = table ? table : &kSystem; }

const GLFunctions& GLFunctions::system() { return kSystem; }

}  // namespace tavix
