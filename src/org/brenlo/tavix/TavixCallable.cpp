/*
 * Brackets foreign OpenGL work between a save and a restore of the OpenGL state. A shared static
 * depth counts nested blocks, so only the outermost enter saves and only the matching leave
 * restores. The texture binding is kept in a weak pointer across the block. call runs
 * performGLOperations inside such a block and closes the block whether the work returns or throws.
 */
#include "org/brenlo/tavix/TavixCallable.h"

#include "org/brenlo/tavix/opengl/TextureImpl.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"

namespace tavix {

namespace {
constexpr unsigned GL_ALL_ATTRIB_BITS = 0xFFFFF;
constexpr unsigned GL_CLIENT_ALL_ATTRIB_BITS = 0xFFFFFFFF;
}  // namespace

// Held weakly: the texture may be released inside the block.
std::weak_ptr<TextureImpl> TavixCallable::lastUsed;
int TavixCallable::depth = 0;

void TavixCallable::enterSafeBlock() {
    // Post-increment means only the call that raises depth from 0 does the work; for example, at
    // depth 1 it becomes 2 and returns at once.
    if (depth++ > 0) return;
    SGL& gl = Renderer::current();
    gl.flush();
    TextureImpl* bound = TextureImpl::getLastBind();
    lastUsed = bound ? bound->weak_from_this() : std::weak_ptr<TextureImpl>();
    TextureImpl::bindNone();
    gl.glPushAttrib(GL_ALL_ATTRIB_BITS);
    gl.glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    gl.glMatrixMode(SGL::GL_MODELVIEW);
    gl.glPushMatrix();
    gl.glMatrixMode(SGL::GL_PROJECTION);
    gl.glPushMatrix();
    gl.glMatrixMode(SGL::GL_MODELVIEW);
}

void TavixCallable::leaveSafeBlock() {
    // An unmatched leave at depth 0 does nothing; otherwise only the leave that brings depth back
    // to 0 restores.
    if (depth == 0 || --depth > 0) return;
    SGL& gl = Renderer::current();
    // Pops in the reverse order of the pushes in enterSafeBlock.
    gl.glMatrixMode(SGL::GL_PROJECTION);
    gl.glPopMatrix();
    gl.glMatrixMode(SGL::GL_MODELVIEW);
    gl.glPopMatrix();
    gl.glPopClientAttrib();
    gl.glPopAttrib();
    if (auto texture = lastUsed.lock()) {
        texture->bind();
    } else {
        TextureImpl::bindNone();
    }
    lastUsed.reset();
}

void TavixCallable::call() {
    enterSafeBlock();
    try {
        performGLOperations();
    } catch (...) {
        // The block is closed before rethrowing, so depth stays balanced after a failure.
        leaveSafeBlock();
        throw;
    }
    leaveSafeBlock();
}

}  // namespace tavix
