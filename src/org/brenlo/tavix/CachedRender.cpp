/*
 * Records a drawing function once into an OpenGL display list at construction and replays it with
 * render. list is -1 before building and after destroy, which is how build and render detect
 * misuse.
 */
#include "org/brenlo/tavix/CachedRender.h"

#include <stdexcept>

#include "org/brenlo/tavix/TavixCallable.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"

namespace tavix {

SGL& CachedRender::GL() {
    return Renderer::current();
}

CachedRender::CachedRender(std::function<void()> runnable) : runnable(std::move(runnable)) { build(); }

void CachedRender::build() {
    if (list != -1) throw std::runtime_error("Attempt to build the display list more than once in CachedRender");
    list = GL().glGenLists(1);
    // Recording and replay both run inside a TavixCallable safe block.
    TavixCallable::enterSafeBlock();
    GL().glNewList(list, SGL::GL_COMPILE);
    runnable();
    GL().glEndList();
    TavixCallable::leaveSafeBlock();
}

void CachedRender::render() {
    if (list == -1) throw std::runtime_error("Attempt to render cached operations that have been destroyed");
    TavixCallable::enterSafeBlock();
    GL().glCallList(list);
    TavixCallable::leaveSafeBlock();
}

void CachedRender::destroy() {
    GL().glDeleteLists(list, 1);
    list = -1;
}

}  // namespace tavix
