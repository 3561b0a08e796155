#include "org/brenlo/tavix/platform/SdlPlatform.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "org/brenlo/tavix/opengl/GLUtils.h"
#include "org/brenlo/tavix/platform/KeyTable.h"
#include "org/brenlo/tavix/platform/PlatformException.h"
#include "org/brenlo/tavix/platform/StopSignals.h"
#include "org/brenlo/tavix/util/Clock.h"
#include "org/brenlo/tavix/util/Log.h"

namespace tavix {

namespace {
// Wheel change per notch, as desktop mice report it.
constexpr int WHEEL_NOTCH = 120;

[[noreturn]] void fail(const std::string& what) { throw PlatformException(what + ": " + SDL_GetError()); }

// SDL buttons 1 left, 2 middle, 3 right, 4 and 5 extra; the engine's 0 left, 1 right, 2 middle.
int toButton(uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return sdlButton - 1;
    }
}

// Keys that type a control character, which SDL sends no text event for.
char16_t controlCharacter(SDL_Keycode key) {
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return u'\r';
    case SDLK_BACKSPACE: return u'\b';
    case SDLK_TAB: return u'\t';
    case SDLK_ESCAPE: return 27;
    case SDLK_DELETE: return 127;
    default: return 0;
    }
}

// The first UTF-16 code unit of a UTF-8 text; 0 for none or malformed text.
char16_t firstCodeUnit(const char* text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    if (s[0] == 0) return 0;
    if (s[0] < 0x80) return s[0];
    int extra = s[0] >= 0xF0 ? 3 : s[0] >= 0xE0 ? 2 : s[0] >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0;
    uint32_t cp = s[0] & (0x3F >> extra);
    for (int i = 1; i <= extra; i++) {
        if ((s[i] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    if (cp >= 0x10000) return static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
    return static_cast<char16_t>(cp);
}

class SdlController : public Controller {
public:
    explicit SdlController(SDL_Joystick* joystick) : joystick(joystick) {}
    ~SdlController() override { close(); }

    /// Closes the joystick while SDL still runs; the input handler may hold this controller longer than
    /// the platform lives, and SDL answers calls on a null joystick with neutral values.
    void close() {
        if (joystick) SDL_JoystickClose(joystick);
        joystick = nullptr;
    }

    std::string getName() override {
        const char* name = SDL_JoystickName(joystick);
        return name ? name : "";
    }
    int getButtonCount() override { return SDL_JoystickNumButtons(joystick); }
    bool isButtonPressed(int button) override { return SDL_JoystickGetButton(joystick, button) != 0; }
    float getXAxisValue() override { return axis(0); }
    float getYAxisValue() override { return axis(1); }
    float getPovX() override {
        uint8_t hat = SDL_JoystickNumHats(joystick) > 0 ? SDL_JoystickGetHat(joystick, 0) : 0;
        return (hat & SDL_HAT_LEFT) ? -1.0f : (hat & SDL_HAT_RIGHT) ? 1.0f : 0.0f;
    }
    float getPovY() override {
        uint8_t hat = SDL_JoystickNumHats(joystick) > 0 ? SDL_JoystickGetHat(joystick, 0) : 0;
        return (hat & SDL_HAT_UP) ? -1.0f : (hat & SDL_HAT_DOWN) ? 1.0f : 0.0f;
    }
    int getAxisCount() override { return SDL_JoystickNumAxes(joystick); }
    std::string getAxisName(int index) override {
        if (index == 0) return "X Axis";
        if (index == 1) return "Y Axis";
        return "Axis " + std::to_string(index);
    }
    float getAxisValue(int index) override { return axis(index); }

private:
    float axis(int index) {
        if (index < 0 || index >= SDL_JoystickNumAxes(joystick)) return 0.0f;
        return std::clamp(SDL_JoystickGetAxis(joystick, index) / 32767.0f, -1.0f, 1.0f);
    }

    SDL_Joystick* joystick;
};

// The first X error since SDL's X video started; written in Xlib's callback, read by the next frame.
struct XFailure {
    Display* display = nullptr;
    int code = 0;
    int request = 0;
};
XFailure xFailure;

// The game's X window, and whether another client destroyed it. SDL ignores that event: a window that was
// hidden first (as in full screen, where its loss of focus minimises it) makes no more requests that could
// fail, and the game would run on without a window.
struct XWindowWatch {
    Display* display = nullptr;
    unsigned long window = 0;
    bool destroyed = false;
};
XWindowWatch xWindow;

// A lost X connection cannot be recovered, and no X call may follow: the exit handlers would destroy the
// window through SDL, which then waits on the dead connection for ever. So: one line, and the process ends.
int onXConnectionLost(Display* display) {
    Log::error(std::string("The connection to the X display ") + DisplayString(display) + " was lost; the game ends");
    ::_exit(1);
}

// Takes the place of SDL's handler, which restores the display mode with requests made from inside the
// callback and so waits on Xlib's own lock for ever. No request is made here: the error is kept for the
// frame, which ends the game.
int onXError(Display* display, XErrorEvent* event) {
    if (xFailure.code == 0) xFailure = {display, event->error_code, event->request_code};
    return 0;
}

// Without a screen SDL falls back to its drivers that show nothing.
bool screenless(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

class SdlCursor : public NativeCursor {
public:
    explicit SdlCursor(SDL_Cursor* cursor) : cursor(cursor) {}
    ~SdlCursor() override { SDL_FreeCursor(cursor); }
    SDL_Cursor* cursor;
};
}  // namespace

SdlPlatform::SdlPlatform()
    : frameSync(Clock::getDefault(), [](int ms) { SDL_Delay(static_cast<uint32_t>(ms)); }) {}

SdlPlatform::~SdlPlatform() {
    cursor.reset();
    // Controllers close before the joystick subsystem goes, even those the input handler still holds.
    for (const auto& c : controllers) static_cast<SdlController&>(*c).close();
    controllers.clear();
    destroyDisplay();
    if (joysticksInited) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    if (videoInited) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlPlatform::initVideo() {
    if (videoInited) return;
    // The usual cause of a failure: started outside a desktop session.
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const std::string what = std::string("Unable to start the video subsystem (DISPLAY ") +
                             (display && *display ? "is " + std::string(display) : std::string("is not set")) +
                             (wayland && *wayland ? ", WAYLAND_DISPLAY is " + std::string(wayland) : std::string()) +
                             ")";
    // SDL's own SIGINT and SIGTERM handlers only queue a quit event, which a loop that stopped never reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A write to a connection the server has just closed must fail as an error, which Xlib hands to
    // onXConnectionLost, rather than end the process with SIGPIPE and no word. A log sent down a closed pipe is
    // then only lost.
    std::signal(SIGPIPE, SIG_IGN);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // SDL's X driver, named alone, can fail to open a display that is there, right after an earlier start of
        // it in this process stopped: asked once more, after a moment, where DISPLAY names a server.
        if (!(display && *display)) fail(what);
        SDL_Delay(X11_RETRY_MS);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail(what);
        Log::warn("SDL's video started on the second try, " + std::to_string(X11_RETRY_MS) +
                  " ms after it had failed");
    }
    // Only a run that names a screenless driver gets one.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const char* driver = SDL_GetCurrentVideoDriver();
    if (screenless(driver) && !(asked && std::strstr(asked, driver))) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        const std::string fallback = driver;
        if (!(display && *display)) throw PlatformException(what + ": no screen, only SDL's " + fallback + " driver");
        // DISPLAY names a server, yet SDL's X driver could not open it: asked once more, alone, after a moment.
        SDL_Delay(X11_RETRY_MS);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        const std::string reason = started ? std::string() : xOpenFailure(display);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (!started) {
            throw PlatformException(what + ": SDL's X11 driver failed (" + reason + "), only its " + fallback +
                                    " driver started");
        }
        Log::warn("SDL's X11 driver started on the second try, " + std::to_string(X11_RETRY_MS) +
                  " ms after it had failed");
    }
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
        // Xlib's handlers are process-wide; SDL set its own while its video started.
        xFailure = {};
        XSetIOErrorHandler(onXConnectionLost);
        XSetErrorHandler(onXError);
        // Each X event also comes as a system event: the window's destruction is seen that way.
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    }
    StopSignals::install();
    videoInited = true;
}

std::string SdlPlatform::xOpenFailure(const char* display) {
    // SDL keeps no reason of its own for a driver that did not start (its error text is not even kept
    // whole); Xlib's own attempt tells whether the server answers.
    Display* probe = XOpenDisplay(display);
    if (!probe) return std::string("Xlib cannot open the display ") + display;
    XCloseDisplay(probe);
    return std::string("Xlib opens the display ") + display + ", SDL's driver still does not start";
}

void SdlPlatform::endIfDisplayFailed() {
    if (xWindow.destroyed) {
        Log::error(std::string("The game's window on the X display ") + DisplayString(xWindow.display) +
                   " was destroyed; the game ends");
        ::_exit(1);
    }
    if (xFailure.code == 0) return;
    // Outside the callback the error's text may be looked up; it comes from Xlib's tables, not the server.
    char text[256] = "";
    XGetErrorText(xFailure.display, xFailure.code, text, sizeof text);
    Log::error(std::string("The X display ") + DisplayString(xFailure.display) + " refused the game's window (" +
               text + ", request " + std::to_string(xFailure.request) + "); the game ends");
    // As for a lost connection: destroying a window the server no longer has would wait for ever.
    ::_exit(1);
}

// Display.

DisplayMode SdlPlatform::getDesktopDisplayMode() {
    initVideo();
    SDL_DisplayMode m;
    if (SDL_GetDesktopDisplayMode(0, &m) != 0) fail("No desktop display mode");
    return DisplayMode(m.w, m.h, SDL_BITSPERPIXEL(m.format), m.refresh_rate);
}

std::vector<DisplayMode> SdlPlatform::getAvailableDisplayModes() {
    initVideo();
    std::vector<DisplayMode> modes;
    int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; i++) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(0, i, &m) == 0) {
            modes.emplace_back(m.w, m.h, SDL_BITSPERPIXEL(m.format), m.refresh_rate);
        }
    }
    return modes;
}

void SdlPlatform::setDisplayMode(const DisplayMode& mode) {
    this->mode = mode;
    if (!window_) return;
    // Also kept for a window: the next switch to full screen takes it.
    SDL_DisplayMode m{};
    m.w = mode.getWidth();
    m.h = mode.getHeight();
    m.refresh_rate = mode.getFrequency();
    if (SDL_SetWindowDisplayMode(window_, &m) != 0) fail("Unable to set the display mode");
    SDL_SetWindowSize(window_, mode.getWidth(), mode.getHeight());
}

void SdlPlatform::setFullscreen(bool on) {
    const bool leaving = window_ && !on && isFullscreen();
    SDL_Rect bounds;
    if (window_ && on && !isFullscreen() && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) == 0) {
        // Without a window manager the window would cover the screen from where it stood as a window.
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    }
    if (window_ && SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN : 0) != 0) {
        fail("Unable to switch full screen");
    }
    if (leaving) {
        // SDL gives the window back the size and place it had before full screen, which a window started
        // full screen had at the screen's size: it takes the mode's size, centred as a new window is.
        SDL_SetWindowSize(window_, mode.getWidth(), mode.getHeight());
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    fullscreen = on;
}

void SdlPlatform::setPictureArea(const std::optional<PictureArea>& area) { pictureArea = area; }

bool SdlPlatform::isFullscreen() {
    if (window_) return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    return fullscreen;
}

void SdlPlatform::createDisplay(const PixelFormat& format) {
    initVideo();
    if (window_) return;
    SDL_GL_ResetAttributes();
    // Immediate mode needs a compatibility context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (!format.platformDefault) {
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, format.alphaBits);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, format.depthBits);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, format.stencilBits);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, format.samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, format.samples);
    }
    int width = mode.getWidth() > 0 ? mode.getWidth() : 640;
    int height = mode.getHeight() > 0 ? mode.getHeight() : 480;
    uint32_t flags = SDL_WINDOW_OPENGL | (fullscreen ? SDL_WINDOW_FULLSCREEN : 0);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) fail("Unable to create the window");
    context = SDL_GL_CreateContext(window_);
    if (!context) {
        std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        throw PlatformException("Unable to create the OpenGL context: " + error);
    }
    SDL_GL_MakeCurrent(window_, context);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11) {
        xWindow = {info.info.x11.display, info.info.x11.window, false};
    }
    applyIcon();
    closeRequested = false;
}

bool SdlPlatform::isDisplayCreated() { return window_ != nullptr; }

void SdlPlatform::destroyDisplay() {
    if (context) {
        if (SDL_GL_GetCurrentContext() == context) SDL_GL_MakeCurrent(nullptr, nullptr);
        SDL_GL_DeleteContext(context);
        context = nullptr;
        // Textures went with the context: their owners must not delete those names in a later one.
        GLUtils::contextDestroyed();
    }
    if (window_) {
        // The game's own destruction of its window is no loss.
        xWindow = {};
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    keyQueue.clear();
    mouseQueue.clear();
    textTarget.reset();
}

void SdlPlatform::setTitle(const std::string& title) {
    this->title = title;
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

void SdlPlatform::setIcons(const std::vector<IconImage>& icons) {
    this->icons = icons;
    applyIcon();
}

// SDL takes one icon; the largest one serves best at every size the desktop draws.
void SdlPlatform::applyIcon() {
    if (!window_ || icons.empty()) return;
    const IconImage* best = nullptr;
    for (const IconImage& icon : icons) {
        if (icon.rgba.size() != static_cast<size_t>(icon.width) * icon.height * 4 || icon.width <= 0) continue;
        if (!best || icon.width * icon.height > best->width * best->height) best = &icon;
    }
    if (!best) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(best->rgba.data()), best->width,
                                                              best->height, 32, best->width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

bool SdlPlatform::isVisible() {
    if (!window_) return false;
    uint32_t flags = SDL_GetWindowFlags(window_);
    return (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

bool SdlPlatform::isActive() {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

bool SdlPlatform::isCloseRequested() {
    bool requested = closeRequested || StopSignals::takeRequest();
    closeRequested = false;
    return requested;
}

void SdlPlatform::update() {
    if (window_ && isVisible()) SDL_GL_SwapWindow(window_);
    pumpEvents();
    endIfDisplayFailed();
}

void SdlPlatform::sync(int fps) { frameSync.sync(fps); }

void SdlPlatform::setSwapInterval(int interval) {
    if (context) SDL_GL_SetSwapInterval(interval);
}

std::string SdlPlatform::getVersion() {
    SDL_version v;
    SDL_GetVersion(&v);
    return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
}

bool SdlPlatform::isContextCurrent() { return SDL_GL_GetCurrentContext() != nullptr; }

void SdlPlatform::sleep(int ms) {
    if (ms > 0) SDL_Delay(static_cast<uint32_t>(ms));
}

// Events.

void SdlPlatform::pumpEvents() {
    textTarget.reset();
    // Controller states are read directly, so they are refreshed here whatever SDL's event settings.
    if (joysticksInited) SDL_JoystickUpdate();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

int SdlPlatform::toPlatformY(int sdlY) const {
    int height = mode.getHeight();
    if (window_) SDL_GetWindowSize(window_, nullptr, &height);
    return height - sdlY;
}

void SdlPlatform::placeMouse(int sdlX, int sdlY) {
    mouseX = sdlX;
    mouseY = toPlatformY(sdlY);
    if (pictureArea) {
        mouseX = pictureArea->toPictureX(mouseX);
        mouseY = pictureArea->toPictureY(mouseY);
    }
}

void SdlPlatform::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: closeRequested = true; break;
    case SDL_SYSWMEVENT: {
        const SDL_SysWMmsg* msg = event.syswm.msg;
        if (msg && msg->subsystem == SDL_SYSWM_X11 && msg->msg.x11.event.type == DestroyNotify &&
            xWindow.window != 0 && msg->msg.x11.event.xdestroywindow.window == xWindow.window) {
            xWindow.destroyed = true;
        }
        break;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested = true;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        textTarget.reset();
        int key = KeyTable::toKey(event.key.keysym.scancode);
        if (key == KeyTable::NO_KEY) break;
        bool down = event.type == SDL_KEYDOWN;
        if (down && event.key.repeat && !repeatEvents) break;
        KeyEvent k;
        k.key = key;
        k.down = down;
        if (down) {
            k.character = controlCharacter(event.key.keysym.sym);
            keyQueue.push_back(k);
            if (k.character == 0) textTarget = keyQueue.size() - 1;
        } else {
            keyQueue.push_back(k);
        }
        break;
    }
    case SDL_TEXTINPUT:
        // SDL reports the typed text as its own event right after the key's down event.
        if (textTarget && *textTarget < keyQueue.size()) keyQueue[*textTarget].character = firstCodeUnit(event.text.text);
        textTarget.reset();
        break;
    case SDL_MOUSEMOTION: {
        textTarget.reset();
        placeMouse(event.motion.x, event.motion.y);
        MouseEvent m;
        m.x = mouseX;
        m.y = mouseY;
        m.dx = pictureArea ? pictureArea->toPictureDX(event.motion.xrel) : event.motion.xrel;
        m.dy = pictureArea ? pictureArea->toPictureDY(-event.motion.yrel) : -event.motion.yrel;
        mouseQueue.push_back(m);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        textTarget.reset();
        MouseEvent m;
        m.button = toButton(event.button.button);
        m.down = event.type == SDL_MOUSEBUTTONDOWN;
        placeMouse(event.button.x, event.button.y);
        m.x = mouseX;
        m.y = mouseY;
        if (m.button >= 0 && m.button < 32) {
            if (m.down) {
                buttons |= 1u << m.button;
            } else {
                buttons &= ~(1u << m.button);
            }
        }
        mouseQueue.push_back(m);
        break;
    }
    case SDL_MOUSEWHEEL: {
        textTarget.reset();
        MouseEvent m;
        m.x = mouseX;
        m.y = mouseY;
        int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        m.wheel = notches * WHEEL_NOTCH;
        if (m.wheel != 0) mouseQueue.push_back(m);
        break;
    }
    default: break;
    }
}

bool SdlPlatform::nextKeyEvent(KeyEvent& event) {
    if (keyQueue.empty()) return false;
    event = keyQueue.front();
    keyQueue.pop_front();
    textTarget.reset();
    return true;
}

bool SdlPlatform::isKeyDown(int key) {
    int count = 0;
    const uint8_t* state = SDL_GetKeyboardState(&count);
    for (int scancode : KeyTable::scancodesOf(key)) {
        if (scancode < count && state[scancode]) return true;
    }
    return false;
}

void SdlPlatform::enableRepeatEvents(bool on) { repeatEvents = on; }
bool SdlPlatform::areRepeatEventsEnabled() { return repeatEvents; }
std::string SdlPlatform::getKeyName(int key) { return KeyTable::getName(key); }

bool SdlPlatform::nextMouseEvent(MouseEvent& event) {
    if (mouseQueue.empty()) return false;
    event = mouseQueue.front();
    mouseQueue.pop_front();
    return true;
}

int SdlPlatform::getMouseX() { return mouseX; }
int SdlPlatform::getMouseY() { return mouseY; }

bool SdlPlatform::isButtonDown(int button) { return button >= 0 && button < 32 && (buttons & (1u << button)) != 0; }

bool SdlPlatform::isGrabbed() { return SDL_GetRelativeMouseMode() == SDL_TRUE; }

void SdlPlatform::setGrabbed(bool grab) {
    if (window_) SDL_SetWindowGrab(window_, grab ? SDL_TRUE : SDL_FALSE);
    SDL_SetRelativeMouseMode(grab ? SDL_TRUE : SDL_FALSE);
}

std::string SdlPlatform::getClipboard() {
    initVideo();
    char* text = SDL_GetClipboardText();
    if (!text) return std::string();
    std::string result = text;
    SDL_free(text);
    return result;
}

// Controllers.

void SdlPlatform::createControllers() {
    if (controllersCreated) return;
    if (!joysticksInited) {
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) fail("Unable to start the joystick subsystem");
        joysticksInited = true;
    }
    controllersCreated = true;
    int count = SDL_NumJoysticks();
    for (int i = 0; i < count; i++) {
        if (SDL_Joystick* joystick = SDL_JoystickOpen(i)) controllers.push_back(std::make_shared<SdlController>(joystick));
    }
}

std::vector<std::shared_ptr<Controller>> SdlPlatform::getControllers() { return controllers; }

// Cursors.

std::shared_ptr<NativeCursor> SdlPlatform::createCursor(int width, int height, int hotX, int hotY, int images,
                                                        const std::vector<uint32_t>& argb,
                                                        const std::vector<int>& delays) {
    initVideo();
    if (width <= 0 || height <= 0 || width > 256 || height > 256 || images < 1 ||
        argb.size() < static_cast<size_t>(width) * height) {
        throw PlatformException("Unsupported cursor size " + std::to_string(width) + "x" + std::to_string(height));
    }
    // SDL cursors are still images: an animated cursor shows its first frame. Rows arrive bottom first.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; y++) {
        std::copy_n(argb.begin() + static_cast<size_t>(height - 1 - y) * width, width,
                    pixels.begin() + static_cast<size_t>(y) * width);
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface) fail("Unable to create the cursor image");
    SDL_Cursor* c = SDL_CreateColorCursor(surface, hotX, height - 1 - hotY);
    SDL_FreeSurface(surface);
    if (!c) fail("Unable to create the cursor");
    return std::make_shared<SdlCursor>(c);
}

void SdlPlatform::setNativeCursor(std::shared_ptr<NativeCursor> newCursor) {
    if (auto* c = dynamic_cast<SdlCursor*>(newCursor.get())) {
        SDL_SetCursor(c->cursor);
    } else {
        SDL_SetCursor(SDL_GetDefaultCursor());
    }
    cursor = std::move(newCursor);
}

namespace {
[[noreturn]] void noPbuffers() { throw PlatformException("Pbuffers are not supported by this platform"); }
}  // namespace

std::shared_ptr<PBuffer> SdlPlatform::createPbuffer(int, int, bool) { noPbuffers(); }
void SdlPlatform::makePbufferCurrent(PBuffer&) { noPbuffers(); }
bool SdlPlatform::isPbufferLost(PBuffer&) { noPbuffers(); }
void SdlPlatform::bindPbufferTexImage(PBuffer&) { noPbuffers(); }
void SdlPlatform::releasePbufferTexImage(PBuffer&) { noPbuffers(); }
void SdlPlatform::destroyPbuffer(PBuffer&) { noPbuffers(); }

void SdlPlatform::makeDisplayCurrent() {
    if (window_ && context && SDL_GL_MakeCurrent(window_, context) != 0) fail("Unable to make the display current");
}

void SdlPlatform::setParent(std::uintptr_t) {
    throw PlatformException("Embedding the display in another window is not supported");
}

}  // namespace tavix
