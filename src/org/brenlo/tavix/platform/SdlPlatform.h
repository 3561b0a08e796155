#pragma once
// The platform layer over SDL2: one window with an OpenGL compatibility context, its event queues,
// joysticks, clipboard and cursors.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "org/brenlo/tavix/platform/FrameSync.h"
#include "org/brenlo/tavix/platform/Platform.h"

struct SDL_Window;
union SDL_Event;

namespace tavix {

class SdlPlatform : public Platform {
public:
    SdlPlatform();
    ~SdlPlatform() override;

    DisplayMode getDesktopDisplayMode() override;
    std::vector<DisplayMode> getAvailableDisplayModes() override;
    void setDisplayMode(const DisplayMode& mode) override;
    void setFullscreen(bool fullscreen) override;
    bool isFullscreen() override;
    void setPictureArea(const std::optional<PictureArea>& area) override;
    void createDisplay(const PixelFormat& format) override;
    bool isDisplayCreated() override;
    void destroyDisplay() override;
    void setTitle(const std::string& title) override;
    void setIcons(const std::vector<IconImage>& icons) override;
    bool isVisible() override;
    bool isActive() override;
    bool isCloseRequested() override;
    void update() override;
    void sync(int fps) override;
    void setSwapInterval(int interval) override;
    std::string getVersion() override;
    bool isContextCurrent() override;
    void sleep(int ms) override;

    bool nextKeyEvent(KeyEvent& event) override;
    bool isKeyDown(int key) override;
    void enableRepeatEvents(bool on) override;
    bool areRepeatEventsEnabled() override;
    std::string getKeyName(int key) override;

    bool nextMouseEvent(MouseEvent& event) override;
    int getMouseX() override;
    int getMouseY() override;
    bool isButtonDown(int button) override;
    bool isGrabbed() override;
    void setGrabbed(bool grab) override;

    std::string getClipboard() override;

    void createControllers() override;
    std::vector<std::shared_ptr<Controller>> getControllers() override;

    std::shared_ptr<NativeCursor> createCursor(int width, int height, int hotX, int hotY, int images,
                                               const std::vector<uint32_t>& argb,
                                               const std::vector<int>& delays) override;
    void setNativeCursor(std::shared_ptr<NativeCursor> cursor) override;

    // SDL offers no pbuffers: the capabilities are 0 and every pbuffer operation fails.
    int getPbufferCapabilities() override { return 0; }
    std::shared_ptr<PBuffer> createPbuffer(int width, int height, bool renderToTexture) override;
    void makePbufferCurrent(PBuffer& pbuffer) override;
    void makeDisplayCurrent() override;
    bool isPbufferLost(PBuffer& pbuffer) override;
    void bindPbufferTexImage(PBuffer& pbuffer) override;
    void releasePbufferTexImage(PBuffer& pbuffer) override;
    void destroyPbuffer(PBuffer& pbuffer) override;
    /// SDL cannot put an existing window inside another; this always fails.
    void setParent(std::uintptr_t nativeHandle) override;

    /// Reads SDL's queue into the key and mouse queues; update() does this after the swap.
    void pumpEvents();
    SDL_Window* window() const { return window_; }

private:
    /// How long a failed start of SDL's X driver waits before it is asked once more.
    static constexpr int X11_RETRY_MS = 500;

    void initVideo();
    /// Why SDL's X driver could not start on `display`, as far as Xlib can tell.
    static std::string xOpenFailure(const char* display);
    /// Ends the process when an X error struck since the last frame: the window is gone, or the display.
    static void endIfDisplayFailed();
    void handle(const SDL_Event& event);
    /// The one place where SDL's top-down y becomes the engine's bottom-up platform y.
    int toPlatformY(int sdlY) const;
    /// Takes SDL's window point as the mouse position: y from the bottom, in picture pixels.
    void placeMouse(int sdlX, int sdlY);
    void applyIcon();

    bool videoInited = false;
    bool joysticksInited = false;
    SDL_Window* window_ = nullptr;
    void* context = nullptr;
    DisplayMode mode;
    bool fullscreen = false;
    std::optional<PictureArea> pictureArea;
    std::string title;
    std::vector<IconImage> icons;
    bool closeRequested = false;
    bool repeatEvents = false;

    std::deque<KeyEvent> keyQueue;
    // The key-down a following text event gives its character to, while it is the newest event.
    std::optional<size_t> textTarget;
    std::deque<MouseEvent> mouseQueue;
    int mouseX = 0;
    int mouseY = 0;
    uint32_t buttons = 0;

    bool controllersCreated = false;
    std::vector<std::shared_ptr<Controller>> controllers;
    std::shared_ptr<NativeCursor> cursor;
    FrameSync frameSync;
};

}  // namespace tavix
