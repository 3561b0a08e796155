#include "support/GLTestEnvironment.h"

#include "org/brenlo/tavix/opengl/renderer/Renderer.h"

namespace kxtest {

void GLTestEnvironment::resetView() {
    // The back end may hold a translation for its next vertices; it goes to OpenGL's matrix, which the
    // reset then replaces.
    tavix::Renderer::get()->flush();
    resetGL();
}

}  // namespace kxtest
