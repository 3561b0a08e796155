/*
 * Opens a hidden OpenGL window and context on SDL's offscreen video driver, reporting failures as
 * text instead of throwing. close releases them in reverse order and clears both pointers, so
 * calling it again, or from the destructor after an explicit close, does nothing.
 */
#include "support/OffscreenContext.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "org/brenlo/tavix/opengl/GLUtils.h"

namespace kxtest {

std::string OffscreenContext::open(const char* title, int width, int height) {
    // Set before SDL_Init, which picks the driver from it. The final 1 overwrites any value
    // already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::string("SDL_Init: ") + SDL_GetError();
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") != 0) {
        return std::string("video driver ") + (driver ? driver : "(none)") + " instead of offscreen";
    }
    // GL attributes only take effect for windows and contexts created after they are set, so they
    // come before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ = SDL_CreateWindow(title, 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) return std::string("SDL_CreateWindow: ") + SDL_GetError();
    context_ = SDL_GL_CreateContext(window_);
    // A context failure leaves window_ set, which close() then destroys before quitting SDL.
    if (!context_) return std::string("SDL_GL_CreateContext: ") + SDL_GetError();
    SDL_GL_MakeCurrent(window_, context_);
    return "";
}

void OffscreenContext::close() {
    if (context_) {
        SDL_GL_DeleteContext(context_);
        // Textures went with the context: their owners must not delete those names later.
        tavix::GLUtils::contextDestroyed();
    }
    if (window_) SDL_DestroyWindow(window_);
    // SDL is quit only when open got as far as a window or context.
    if (context_ || window_) SDL_Quit();
    context_ = nullptr;
    window_ = nullptr;
}

}  // namespace kxtest
