#pragma once
// A stand-in for the real OpenGL entry points that records every call, for tests of exact call sequences.
// While one exists it is the table every engine type calls through; it restores the real one when it goes.
// So that the calls recorded are the engine's own, a plain immediate back end in use gives way meanwhile to
// one that sends every translation on as it comes (PassThroughBackEnd).
#include <optional>
#include <string>
#include <vector>

#include "org/brenlo/tavix/opengl/renderer/GLFunctions.h"
#include "support/PassThroughBackEnd.h"

namespace kxtest {

struct GLCall {
    std::string name;  // the OpenGL name, such as "glVertex3f"
    std::vector<double> args;

    /// "glVertex3f(1,2,0)".
    std::string toString() const;
};

class RecordingGL {
public:
    RecordingGL();
    ~RecordingGL();
    RecordingGL(const RecordingGL&) = delete;
    RecordingGL& operator=(const RecordingGL&) = delete;

    std::vector<GLCall> calls;
    /// What glGetString(GL_EXTENSIONS) answers.
    std::string extensions = "GL_EXT_secondary_color GL_EXT_texture_mirror_clamp";
    /// What glGetIntegerv(GL_MAX_TEXTURE_SIZE) answers.
    int maxTextureSize = 4096;
    /// Whether a context seems current (glGetString answers null without one).
    bool contextCurrent = true;
    /// What glCheckFramebufferStatusEXT answers (GL_FRAMEBUFFER_COMPLETE_EXT unless a test sets another).
    unsigned framebufferStatus = 0x8CD5;

    /// Every call as text ("glVertex3f(1,2,0)"), in order.
    std::vector<std::string> texts() const;
    /// The names of the calls, in order.
    std::vector<std::string> names() const;
    /// The calls with this name, in order.
    std::vector<GLCall> callsNamed(const std::string& name) const;
    /// One call per line, for failure messages.
    std::string dump() const;
    void clear() { calls.clear(); }

    static RecordingGL* current();

private:
    tavix::GLFunctions table_{};
    std::optional<PassThroughBackEnd> passThrough;
};

}  // namespace kxtest
