#pragma once
// An OpenGL 2.1 compatibility context on SDL's offscreen driver (Mesa's software GL), in a hidden window:
// 8-bit alpha and stencil, double-buffered. The GL tests share one; the benchmarks open their own.
#include <string>

struct SDL_Window;

namespace kxtest {

class OffscreenContext {
public:
    OffscreenContext() = default;
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;
    ~OffscreenContext() { close(); }

    /// Starts SDL's video on the offscreen driver and makes the context current; empty on success, else
    /// what failed (SDL falls back to other drivers silently, so another driver counts as a failure).
    std::string open(const char* title, int width, int height);
    /// Destroys the context and the window and stops SDL.
    void close();
    SDL_Window* window() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace kxtest
