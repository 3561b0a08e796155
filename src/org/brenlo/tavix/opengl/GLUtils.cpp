#include "org/brenlo/tavix/opengl/GLUtils.h"

#include <stdexcept>

#include "org/brenlo/tavix/opengl/renderer/GLFunctions.h"

namespace tavix {

void GLUtils::checkGLContext() {
    const GLFunctions& gl = GLFunctions::get();
    gl.GetError();
    if (!gl.hasContext()) {
        throw std::runtime_error(
            "OpenGL based resources (images, fonts, sprites etc) must be loaded as part of init() or the game "
            "loop. They cannot be loaded before initialisation.");
    }
}

}  // namespace tavix
