#pragma once
// Everything the engine asks of the desktop: the display and its OpenGL context, keyboard, mouse,
// controllers, clipboard, cursors, buffer swap and sleeping. The SDL implementation is the only code
// that includes SDL; tests install a fake. Failures are thrown as PlatformException.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "org/brenlo/tavix/platform/Controller.h"
#include "org/brenlo/tavix/platform/DisplayMode.h"
#include "org/brenlo/tavix/platform/IconImage.h"
#include "org/brenlo/tavix/platform/KeyEvent.h"
#include "org/brenlo/tavix/platform/MouseEvent.h"
#include "org/brenlo/tavix/platform/NativeCursor.h"
#include "org/brenlo/tavix/platform/PictureArea.h"
#include "org/brenlo/tavix/platform/PBuffer.h"
#include "org/brenlo/tavix/platform/PixelFormat.h"

namespace tavix {

class Platform {
public:
    virtual ~Platform() = default;

    // Display.
    /// The desktop's mode.
    virtual DisplayMode getDesktopDisplayMode() = 0;
    /// The full-screen modes, in the platform's order.
    virtual std::vector<DisplayMode> getAvailableDisplayModes() = 0;
    /// The mode the display takes when it is created or next switched to full screen.
    virtual void setDisplayMode(const DisplayMode& mode) = 0;
    virtual void setFullscreen(bool fullscreen) = 0;
    virtual bool isFullscreen() = 0;
    /// Where the picture shows when the display's size differs from it; none when the display is the
    /// picture. Mouse positions and moves are reported in picture pixels.
    virtual void setPictureArea(const std::optional<PictureArea>& area) = 0;
    /// Opens the window with a current OpenGL compatibility context of the given format.
    virtual void createDisplay(const PixelFormat& format) = 0;
    virtual bool isDisplayCreated() = 0;
    /// Closes the window and its context; harmless when there is none.
    virtual void destroyDisplay() = 0;
    virtual void setTitle(const std::string& title) = 0;
    virtual void setIcons(const std::vector<IconImage>& icons) = 0;
    /// Not minimised.
    virtual bool isVisible() = 0;
    /// Has the input focus.
    virtual bool isActive() = 0;
    virtual bool isCloseRequested() = 0;
    /// Once per frame: swaps the buffers when visible, pumps the window system's messages and polls
    /// keyboard, mouse and controllers into the queues read by the next frame.
    virtual void update() = 0;
    /// Sleeps in 1 ms steps until one frame period after the previous sync; a late frame shortens the next wait.
    virtual void sync(int fps) = 0;
    virtual void setSwapInterval(int interval) = 0;
    virtual std::string getVersion() = 0;
    virtual bool isContextCurrent() = 0;
    virtual void sleep(int ms) = 0;

    // Keyboard.
    /// Takes the next queued key event; false when the queue is empty.
    virtual bool nextKeyEvent(KeyEvent& event) = 0;
    virtual bool isKeyDown(int key) = 0;
    virtual void enableRepeatEvents(bool on) = 0;
    virtual bool areRepeatEventsEnabled() = 0;
    virtual std::string getKeyName(int key) = 0;

    // Mouse; y counts from the bottom of the display.
    virtual bool nextMouseEvent(MouseEvent& event) = 0;
    virtual int getMouseX() = 0;
    virtual int getMouseY() = 0;
    virtual bool isButtonDown(int button) = 0;
    virtual bool isGrabbed() = 0;
    virtual void setGrabbed(bool grab) = 0;

    // Clipboard; empty when it holds no text.
    virtual std::string getClipboard() = 0;

    // Controllers.
    /// Opens every attached controller once; later calls keep the list.
    virtual void createControllers() = 0;
    virtual std::vector<std::shared_ptr<Controller>> getControllers() = 0;

    // Native cursors.
    /// argb holds width*height words per image, bottom row first; delays (ms) one per image, or empty.
    virtual std::shared_ptr<NativeCursor> createCursor(int width, int height, int hotX, int hotY, int images,
                                                       const std::vector<uint32_t>& argb,
                                                       const std::vector<int>& delays) = 0;
    /// Installs the cursor; null shows the system pointer again.
    virtual void setNativeCursor(std::shared_ptr<NativeCursor> cursor) = 0;

    // Pbuffers.
    /// Capability bits: pbuffers at all, and pbuffers whose buffer can be bound as a texture's image.
    static constexpr int PBUFFER_SUPPORTED = 1;
    static constexpr int RENDER_TEXTURE_SUPPORTED = 2;
    virtual int getPbufferCapabilities() = 0;
    /// width by height pixels, 8 alpha bits, no depth, no stencil, sharing objects with the display's
    /// context; with renderToTexture its front-left buffer can become an RGBA 2D texture's image.
    virtual std::shared_ptr<PBuffer> createPbuffer(int width, int height, bool renderToTexture) = 0;
    virtual void makePbufferCurrent(PBuffer& pbuffer) = 0;
    /// Makes the display's context current again.
    virtual void makeDisplayCurrent() = 0;
    /// Whether the platform threw the pbuffer's contents away (a mode switch, for example).
    virtual bool isPbufferLost(PBuffer& pbuffer) = 0;
    /// Binds the pbuffer's front-left buffer as the image of the texture bound now.
    virtual void bindPbufferTexImage(PBuffer& pbuffer) = 0;
    virtual void releasePbufferTexImage(PBuffer& pbuffer) = 0;
    virtual void destroyPbuffer(PBuffer& pbuffer) = 0;

    // Embedding.
    /// Puts the display inside the host widget with this native handle.
    virtual void setParent(std::uintptr_t nativeHandle) = 0;

    /// The process-wide platform: the SDL one unless a test installed another.
    static std::shared_ptr<Platform> getDefault();
    /// Installs a platform for the whole process; null goes back to SDL.
    static void setDefault(std::shared_ptr<Platform> platform);

private:
    friend class ProcessDefaults;
    /// The platform installed, or null until one is made or installed.
    static std::shared_ptr<Platform>& installed();
};

}  // namespace tavix
