// The only engine file that includes the OpenGL headers.
#define GL_GLEXT_PROTOTYPES 1
#include "org/brenlo/tavix/opengl/renderer/GLFunctions.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>

namespace tavix {

namespace {

const GLFunctions kSystem = {
    glBegin, glBindTexture, glBlendFunc, glCallList, glClear, glClearColor, glClearDepth, glClipPlane,
    glColor4f, glColorMask, glColorPointer, glCopyTexImage2D, glDeleteLists, glDeleteTextures, glDepthFunc,
    glDepthMask, glDisable, glDisableClientState, glDrawArrays, glEnable, glEnableClientState, glEnd,
    glEndList, glGenLists, glGenTextures, glGetError, glGetFloatv, glGetIntegerv, glGetString, glGetTexImage,
    glLineWidth, glLoadIdentity, glLoadMatrixf, glMatrixMode, glNewList, glOrtho, glPixelStorei, glPointSize,
    glPopAttrib, glPopClientAttrib, glPopMatrix, glPushAttrib, glPushClientAttrib, glPushMatrix,
    glReadPixels, glRotatef, glScalef, glScissor, glShadeModel, glTexCoord2f, glTexCoordPointer, glTexEnvi,
    glTexImage2D, glTexParameteri, glTranslatef, glVertex2f, glVertex3f, glVertexPointer, glViewport,
    // The core entry point of the same call; the library exports only core names.
    glSecondaryColor3ub,
    // The core frame-buffer calls: same enumerations and arguments as the extension's, and the engine
    // only binds names it generated.
    glReadBuffer, glGenFramebuffers, glDeleteFramebuffers, glBindFramebuffer, glFramebufferTexture2D,
    glCheckFramebufferStatus,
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
