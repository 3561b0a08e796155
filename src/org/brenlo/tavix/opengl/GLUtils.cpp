/*
 * Guards the loading of OpenGL resources against a missing context and keeps a process-wide
 * counter that moves on each time a context is destroyed.
 */
#include "org/brenlo/tavix/opengl/GLUtils.h"

#include <stdexcept>

#include "org/brenlo/tavix/opengl/renderer/Renderer.h"

namespace tavix {

void GLUtils::checkGLContext() {
    SGL& gl = Renderer::current();
    // Reading the error flag first clears a pending error before the context is checked.
    gl.glGetError();
    if (!gl.hasContext()) {
        throw std::runtime_error(
            "OpenGL based resources (images, fonts, sprites etc) must be loaded as part of init() or the game "
            "loop. They cannot be loaded before initialisation.");
    }
}

namespace {
unsigned& generation() {
    static unsigned value = 0;
    return value;
}
}  // namespace

unsigned GLUtils::contextGeneration() { return generation(); }

void GLUtils::contextDestroyed() { generation()++; }

}  // namespace tavix
