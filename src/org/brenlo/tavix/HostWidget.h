#pragma once
// The widget of a desktop GUI toolkit that a CanvasGameContainer lives in. No toolkit is part of the
// engine: a program that embeds the game supplies its own binding.
#include <cstdint>
#include <functional>

namespace tavix {

class HostWidget {
public:
    virtual ~HostWidget() = default;

    virtual int getWidth() = 0;
    virtual int getHeight() = 0;
    virtual void setSize(int width, int height) = 0;
    virtual bool isVisible() = 0;
    /// Attached to a live window, so that it can be shown.
    virtual bool isDisplayable() = 0;
    virtual void requestFocus() = 0;
    /// Runs the task later on the toolkit's event thread, one task at a time.
    virtual void post(std::function<void()> task) = 0;
    /// What the platform needs to put the display inside the widget.
    virtual std::uintptr_t getNativeHandle() = 0;
};

}  // namespace tavix
