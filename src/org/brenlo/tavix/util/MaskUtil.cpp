/*
 * Builds a mask in the depth buffer. The call order is defineMask, then drawing the mask shape,
 * then finishDefineMask, then drawOnMask or drawOffMask before the masked drawing, and resetMask
 * at the end. All GL state changes go through the current renderer.
 */
#include "org/brenlo/tavix/util/MaskUtil.h"

#include "org/brenlo/tavix/opengl/renderer/Renderer.h"

namespace tavix {

SGL& MaskUtil::GL() {
    return Renderer::current();
}

void MaskUtil::defineMask() {
    GL().glDepthMask(true);
    // Clearing to depth 1, then passing every fragment with GL_ALWAYS, leaves the mask's own depth
    // wherever it was drawn, with colour writes off.
    GL().glClearDepth(1);
    GL().glClear(SGL::GL_DEPTH_BUFFER_BIT);
    GL().glDepthFunc(SGL::GL_ALWAYS);
    GL().glEnable(SGL::GL_DEPTH_TEST);
    GL().glDepthMask(true);
    GL().glColorMask(false, false, false, false);
}

void MaskUtil::finishDefineMask() {
    GL().glDepthMask(false);
    GL().glColorMask(true, true, true, true);
}

// GL_EQUAL passes only fragments whose depth equals the stored value, which is the depth the mask
// wrote.
void MaskUtil::drawOnMask() { GL().glDepthFunc(SGL::GL_EQUAL); }

void MaskUtil::drawOffMask() { GL().glDepthFunc(SGL::GL_NOTEQUAL); }

void MaskUtil::resetMask() {
    GL().glDepthMask(true);
    // Clearing to 0 and turning the depth test off lets the next drawing go through unmasked.
    GL().glClearDepth(0);
    GL().glClear(SGL::GL_DEPTH_BUFFER_BIT);
    GL().glDepthMask(false);
    GL().glDisable(SGL::GL_DEPTH_TEST);
}

}  // namespace tavix
