#pragma once
// A scriptable platform for logic tests: queue events, set key, button and window state, attach
// controllers; sleeps and syncs move the fake clock and are recorded.
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "org/brenlo/tavix/platform/Platform.h"
#include "support/FakeClock.h"

namespace kxtest {

class FakeController : public tavix::Controller {
public:
    FakeController(std::string name, int buttons) : name(std::move(name)), pressed(buttons, false) {}

    std::string getName() override { return name; }
    int getButtonCount() override { return static_cast<int>(pressed.size()); }
    bool isButtonPressed(int button) override {
        return button >= 0 && button < getButtonCount() && pressed[button];
    }
    float getXAxisValue() override { return x; }
    float getYAxisValue() override { return y; }
    float getPovX() override { return povX; }
    float getPovY() override { return povY; }
    int getAxisCount() override { return 2; }
    std::string getAxisName(int axis) override { return axis == 0 ? "X Axis" : "Y Axis"; }
    float getAxisValue(int axis) override { return axis == 0 ? x : y; }

    std::string name;
    std::vector<bool> pressed;
    float x = 0, y = 0, povX = 0, povY = 0;
};

class FakePBuffer : public tavix::PBuffer {
public:
    int id = 0;
    /// Set by a test to make the next enable see lost contents.
    bool lost = false;
    bool destroyed = false;
};

/// The arguments of one createCursor call.
struct FakeCursorCall {
    int width, height, hotX, hotY, images;
    std::vector<uint32_t> argb;
    std::vector<int> delays;
};

class FakePlatform : public tavix::Platform {
public:
    /// With a clock, sleep and sync advance it.
    explicit FakePlatform(std::shared_ptr<FakeClock> clock = nullptr) : clock(std::move(clock)) {}

    // Script.
    void key(int code, char16_t c, bool down) { keyEvents.push_back({code, c, down}); }
    void press(int button, int x, int y) { mouseEvents.push_back(buttonEvent(button, true, x, y)); }
    void release(int button, int x, int y) { mouseEvents.push_back(buttonEvent(button, false, x, y)); }
    void move(int dx, int dy) {
        tavix::MouseEvent m;
        m.x = mouseX;
        m.y = mouseY;
        m.dx = dx;
        m.dy = dy;
        mouseEvents.push_back(m);
    }
    void wheel(int change) {
        tavix::MouseEvent m;
        m.wheel = change;
        mouseEvents.push_back(m);
    }

    // Display.
    /// Throws as the platform does where no display can be opened, when `noDisplay` holds a reason.
    tavix::DisplayMode getDesktopDisplayMode() override;
    std::vector<tavix::DisplayMode> getAvailableDisplayModes() override { return modes; }
    void setDisplayMode(const tavix::DisplayMode& m) override { mode = m; }
    void setFullscreen(bool on) override { fullscreen = on; }
    bool isFullscreen() override { return fullscreen; }
    void setPictureArea(const std::optional<tavix::PictureArea>& area) override { pictureArea = area; }
    void createDisplay(const tavix::PixelFormat& format) override;
    bool isDisplayCreated() override { return created; }
    void destroyDisplay() override;
    void setTitle(const std::string& t) override { title = t; }
    void setIcons(const std::vector<tavix::IconImage>& i) override { icons = i; }
    bool isVisible() override { return visible; }
    bool isActive() override { return active; }
    bool isCloseRequested() override { return closeRequested; }
    /// Logged as "swap": the buffer swap with its event pump.
    void update() override { calls.push_back("swap"); }
    void sync(int fps) override;
    void setSwapInterval(int interval) override { swapInterval = interval; }
    std::string getVersion() override { return "fake"; }
    bool isContextCurrent() override { return created; }
    void sleep(int ms) override;

    bool nextKeyEvent(tavix::KeyEvent& event) override;
    bool isKeyDown(int key) override { return keysDown.count(key) > 0; }
    void enableRepeatEvents(bool on) override { repeat = on; }
    bool areRepeatEventsEnabled() override { return repeat; }
    std::string getKeyName(int key) override { return "KEY" + std::to_string(key); }

    bool nextMouseEvent(tavix::MouseEvent& event) override;
    int getMouseX() override { return mouseX; }
    int getMouseY() override { return mouseY; }
    bool isButtonDown(int button) override { return buttonsDown.count(button) > 0; }
    bool isGrabbed() override { return grabbed; }
    void setGrabbed(bool grab) override { grabbed = grab; }

    std::string getClipboard() override { return clipboard; }

    void createControllers() override;
    std::vector<std::shared_ptr<tavix::Controller>> getControllers() override { return controllers; }

    std::shared_ptr<tavix::NativeCursor> createCursor(int width, int height, int hotX, int hotY, int images,
                                                      const std::vector<uint32_t>& argb,
                                                      const std::vector<int>& delays) override;
    void setNativeCursor(std::shared_ptr<tavix::NativeCursor> c) override { cursor = std::move(c); }

    /// Logged in calls: "pbuffer 64x64 rtt", "current pbuffer 1", "current display", "bind pbuffer 1",
    /// "release pbuffer 1", "destroy pbuffer 1".
    int getPbufferCapabilities() override { return pbufferCaps; }
    std::shared_ptr<tavix::PBuffer> createPbuffer(int width, int height, bool renderToTexture) override;
    void makePbufferCurrent(tavix::PBuffer& pbuffer) override;
    void makeDisplayCurrent() override;
    bool isPbufferLost(tavix::PBuffer& pbuffer) override;
    void bindPbufferTexImage(tavix::PBuffer& pbuffer) override;
    void releasePbufferTexImage(tavix::PBuffer& pbuffer) override;
    void destroyPbuffer(tavix::PBuffer& pbuffer) override;
    /// Logged as "setParent <handle>".
    void setParent(std::uintptr_t nativeHandle) override;

    std::shared_ptr<FakeClock> clock;
    /// "create", "destroy", "swap", "sync 60", "sleep 100": the order in which the container drove it.
    std::vector<std::string> calls;

    tavix::DisplayMode desktop{1920, 1080, 32, 60};
    std::vector<tavix::DisplayMode> modes;
    tavix::DisplayMode mode;
    bool fullscreen = false;
    std::optional<tavix::PictureArea> pictureArea;
    std::string noDisplay;
    /// createDisplay fails while full screen is asked for.
    bool refuseFullscreen = false;
    bool created = false;
    /// Pixel formats that createDisplay refuses (by samples, or all non-default formats).
    bool refuseMultisample = false;
    bool refuseExplicitFormats = false;
    std::vector<tavix::PixelFormat> formatsTried;
    std::string title;
    std::vector<tavix::IconImage> icons;
    bool visible = true;
    bool active = true;
    bool closeRequested = false;
    int swapInterval = -1;
    bool repeat = false;
    std::deque<tavix::KeyEvent> keyEvents;
    std::deque<tavix::MouseEvent> mouseEvents;
    std::set<int> keysDown;
    std::set<int> buttonsDown;
    int mouseX = 0;
    int mouseY = 0;
    bool grabbed = false;
    std::string clipboard;
    bool failControllers = false;
    std::vector<std::shared_ptr<tavix::Controller>> controllers;
    std::shared_ptr<tavix::NativeCursor> cursor;
    std::vector<FakeCursorCall> cursorsMade;
    int pbufferCaps = 0;
    bool failPbuffers = false;
    int pbuffersMade = 0;
    /// Every pbuffer made, in order.
    std::vector<std::shared_ptr<FakePBuffer>> pbuffers;
    bool refuseParent = false;

private:
    tavix::MouseEvent buttonEvent(int button, bool down, int x, int y) {
        tavix::MouseEvent m;
        m.button = button;
        m.down = down;
        m.x = x;
        m.y = y;
        return m;
    }
};

}  // namespace kxtest
