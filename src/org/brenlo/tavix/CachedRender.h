#pragma once
// A piece of drawing code recorded once into a display list and replayed.
#include <functional>

namespace tavix {

class SGL;

class CachedRender {
public:
    /// Records the drawing code at once.
    explicit CachedRender(std::function<void()> runnable);

    /// Replays the recording; fails once it has been destroyed.
    void render();
    /// Deletes the display list; the object cannot render afterwards.
    void destroy();

private:
    void build();
    static SGL& GL();

    std::function<void()> runnable;
    int list = -1;
};

}  // namespace tavix
