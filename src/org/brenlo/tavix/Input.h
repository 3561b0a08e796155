#pragma once
// Turns the platform's queued keyboard, mouse and controller events into listener calls once per
// frame, and answers state queries. Key codes are PC scan codes (Escape 1, Return 28, Left 203).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "org/brenlo/tavix/ControllerListener.h"
#include "org/brenlo/tavix/InputListener.h"
#include "org/brenlo/tavix/KeyListener.h"
#include "org/brenlo/tavix/MouseListener.h"

namespace tavix {

class Clock;
class Controller;
class Platform;

class Input {
public:
    static constexpr int ANY_CONTROLLER = -1;
    static constexpr int MAX_BUTTONS = 100;

    static constexpr int KEY_ESCAPE = 0x01;
    static constexpr int KEY_1 = 0x02;
    static constexpr int KEY_2 = 0x03;
    static constexpr int KEY_3 = 0x04;
    static constexpr int KEY_4 = 0x05;
    static constexpr int KEY_5 = 0x06;
    static constexpr int KEY_6 = 0x07;
    static constexpr int KEY_7 = 0x08;
    static constexpr int KEY_8 = 0x09;
    static constexpr int KEY_9 = 0x0A;
    static constexpr int KEY_0 = 0x0B;
    static constexpr int KEY_MINUS = 0x0C;
    static constexpr int KEY_EQUALS = 0x0D;
    static constexpr int KEY_BACK = 0x0E;
    static constexpr int KEY_TAB = 0x0F;
    static constexpr int KEY_Q = 0x10;
    static constexpr int KEY_W = 0x11;
    static constexpr int KEY_E = 0x12;
    static constexpr int KEY_R = 0x13;
    static constexpr int KEY_T = 0x14;
    static constexpr int KEY_Y = 0x15;
    static constexpr int KEY_U = 0x16;
    static constexpr int KEY_I = 0x17;
    static constexpr int KEY_O = 0x18;
    static constexpr int KEY_P = 0x19;
    static constexpr int KEY_LBRACKET = 0x1A;
    static constexpr int KEY_RBRACKET = 0x1B;
    static constexpr int KEY_RETURN = 0x1C;
    static constexpr int KEY_ENTER = 0x1C;
    static constexpr int KEY_LCONTROL = 0x1D;
    static constexpr int KEY_A = 0x1E;
    static constexpr int KEY_S = 0x1F;
    static constexpr int KEY_D = 0x20;
    static constexpr int KEY_F = 0x21;
    static constexpr int KEY_G = 0x22;
    static constexpr int KEY_H = 0x23;
    static constexpr int KEY_J = 0x24;
    static constexpr int KEY_K = 0x25;
    static constexpr int KEY_L = 0x26;
    static constexpr int KEY_SEMICOLON = 0x27;
    static constexpr int KEY_APOSTROPHE = 0x28;
    static constexpr int KEY_GRAVE = 0x29;
    static constexpr int KEY_LSHIFT = 0x2A;
    static constexpr int KEY_BACKSLASH = 0x2B;
    static constexpr int KEY_Z = 0x2C;
    static constexpr int KEY_X = 0x2D;
    static constexpr int KEY_C = 0x2E;
    static constexpr int KEY_V = 0x2F;
    static constexpr int KEY_B = 0x30;
    static constexpr int KEY_N = 0x31;
    static constexpr int KEY_M = 0x32;
    static constexpr int KEY_COMMA = 0x33;
    static constexpr int KEY_PERIOD = 0x34;
    static constexpr int KEY_SLASH = 0x35;
    static constexpr int KEY_RSHIFT = 0x36;
    static constexpr int KEY_MULTIPLY = 0x37;
    static constexpr int KEY_LMENU = 0x38;
    static constexpr int KEY_SPACE = 0x39;
    static constexpr int KEY_CAPITAL = 0x3A;
    static constexpr int KEY_F1 = 0x3B;
    static constexpr int KEY_F2 = 0x3C;
    static constexpr int KEY_F3 = 0x3D;
    static constexpr int KEY_F4 = 0x3E;
    static constexpr int KEY_F5 = 0x3F;
    static constexpr int KEY_F6 = 0x40;
    static constexpr int KEY_F7 = 0x41;
    static constexpr int KEY_F8 = 0x42;
    static constexpr int KEY_F9 = 0x43;
    static constexpr int KEY_F10 = 0x44;
    static constexpr int KEY_NUMLOCK = 0x45;
    static constexpr int KEY_SCROLL = 0x46;
    static constexpr int KEY_NUMPAD7 = 0x47;
    static constexpr int KEY_NUMPAD8 = 0x48;
    static constexpr int KEY_NUMPAD9 = 0x49;
    static constexpr int KEY_SUBTRACT = 0x4A;
    static constexpr int KEY_NUMPAD4 = 0x4B;
    static constexpr int KEY_NUMPAD5 = 0x4C;
    static constexpr int KEY_NUMPAD6 = 0x4D;
    static constexpr int KEY_ADD = 0x4E;
    static constexpr int KEY_NUMPAD1 = 0x4F;
    static constexpr int KEY_NUMPAD2 = 0x50;
    static constexpr int KEY_NUMPAD3 = 0x51;
    static constexpr int KEY_NUMPAD0 = 0x52;
    static constexpr int KEY_DECIMAL = 0x53;
    static constexpr int KEY_F11 = 0x57;
    static constexpr int KEY_F12 = 0x58;
    static constexpr int KEY_F13 = 0x64;
    static constexpr int KEY_F14 = 0x65;
    static constexpr int KEY_F15 = 0x66;
    static constexpr int KEY_KANA = 0x70;
    static constexpr int KEY_CONVERT = 0x79;
    static constexpr int KEY_NOCONVERT = 0x7B;
    static constexpr int KEY_YEN = 0x7D;
    static constexpr int KEY_NUMPADEQUALS = 0x8D;
    static constexpr int KEY_CIRCUMFLEX = 0x90;
    static constexpr int KEY_AT = 0x91;
    static constexpr int KEY_COLON = 0x92;
    static constexpr int KEY_UNDERLINE = 0x93;
    static constexpr int KEY_KANJI = 0x94;
    static constexpr int KEY_STOP = 0x95;
    static constexpr int KEY_AX = 0x96;
    static constexpr int KEY_UNLABELED = 0x97;
    static constexpr int KEY_NUMPADENTER = 0x9C;
    static constexpr int KEY_RCONTROL = 0x9D;
    static constexpr int KEY_NUMPADCOMMA = 0xB3;
    static constexpr int KEY_DIVIDE = 0xB5;
    static constexpr int KEY_SYSRQ = 0xB7;
    static constexpr int KEY_RMENU = 0xB8;
    static constexpr int KEY_PAUSE = 0xC5;
    static constexpr int KEY_HOME = 0xC7;
    static constexpr int KEY_UP = 0xC8;
    static constexpr int KEY_PRIOR = 0xC9;
    static constexpr int KEY_LEFT = 0xCB;
    static constexpr int KEY_RIGHT = 0xCD;
    static constexpr int KEY_END = 0xCF;
    static constexpr int KEY_DOWN = 0xD0;
    static constexpr int KEY_NEXT = 0xD1;
    static constexpr int KEY_INSERT = 0xD2;
    static constexpr int KEY_DELETE = 0xD3;
    static constexpr int KEY_LWIN = 0xDB;
    static constexpr int KEY_RWIN = 0xDC;
    static constexpr int KEY_APPS = 0xDD;
    static constexpr int KEY_POWER = 0xDE;
    static constexpr int KEY_SLEEP = 0xDF;
    static constexpr int KEY_LALT = KEY_LMENU;
    static constexpr int KEY_RALT = KEY_RMENU;

    static constexpr int MOUSE_LEFT_BUTTON = 0;
    static constexpr int MOUSE_RIGHT_BUTTON = 1;
    static constexpr int MOUSE_MIDDLE_BUTTON = 2;

    // Controller controls: the four directions, then BUTTON1 + b for the controller's button b.
    static constexpr int LEFT = 0;
    static constexpr int RIGHT = 1;
    static constexpr int UP = 2;
    static constexpr int DOWN = 3;
    static constexpr int BUTTON1 = 4;
    static constexpr int BUTTON2 = 5;
    static constexpr int BUTTON3 = 6;
    static constexpr int BUTTON4 = 7;
    static constexpr int BUTTON5 = 8;
    static constexpr int BUTTON6 = 9;
    static constexpr int BUTTON7 = 10;
    static constexpr int BUTTON8 = 11;
    static constexpr int BUTTON9 = 12;
    static constexpr int BUTTON10 = 13;

    // Bounds of the state arrays; input beyond them is ignored.
    static constexpr int MAX_KEYS = 1024;
    static constexpr int MAX_MOUSE_BUTTONS = 10;
    static constexpr int MAX_CONTROLLERS = 10;
    static constexpr int MAX_CONTROLS = 110;

    /// A press of a mouse button read by a poll: where it went down, its number in the run of presses,
    /// and whether something has acted on it.
    struct MousePress {
        int button = 0;
        int x = 0;
        int y = 0;
        int64_t serial = 0;
        bool taken = false;
    };

    /// Uses the process-wide platform and clock.
    explicit Input(int height);
    Input(int height, std::shared_ptr<Platform> platform, std::shared_ptr<Clock> clock);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    /// Takes the display height (for the y flip) and the current mouse position.
    void init(int height);

    // Registration. Key and mouse listeners join at the next poll; controller listeners at once.
    void addKeyListener(std::shared_ptr<KeyListener> listener);
    void addMouseListener(std::shared_ptr<MouseListener> listener);
    void addControllerListener(std::shared_ptr<ControllerListener> listener);
    void addListener(std::shared_ptr<InputListener> listener);
    /// Puts the listener at the head of all three lists at once.
    void addPrimaryListener(std::shared_ptr<InputListener> listener);
    void removeKeyListener(const std::shared_ptr<KeyListener>& listener);
    void removeMouseListener(const std::shared_ptr<MouseListener>& listener);
    void removeControllerListener(const std::shared_ptr<ControllerListener>& listener);
    void removeListener(const std::shared_ptr<InputListener>& listener);
    void removeAllKeyListeners();
    void removeAllMouseListeners();
    void removeAllControllerListeners();
    void removeAllListeners();

    /// Reads this frame's platform events and dispatches them; width is not used.
    void poll(int width, int height);
    /// Called by a listener to keep the current event from the listeners behind it.
    void consumeEvent();

    // Queries.
    int getMouseX();
    int getMouseY();
    int getAbsoluteMouseX();
    int getAbsoluteMouseY();
    bool isKeyDown(int code);
    /// True once per press: reading clears the record.
    bool isKeyPressed(int code);
    bool isMouseButtonDown(int button);
    /// True once per press: reading clears the record.
    bool isMousePressed(int button);
    bool isControlPressed(int control);
    bool isControlPressed(int control, int controller);
    bool isControllerLeft(int controller);
    bool isControllerRight(int controller);
    bool isControllerUp(int controller);
    bool isControllerDown(int controller);
    bool isButtonPressed(int button, int controller);
    bool isButton1Pressed(int controller);
    bool isButton2Pressed(int controller);
    bool isButton3Pressed(int controller);
    int getControllerCount();
    int getAxisCount(int controller);
    std::string getAxisName(int controller, int axis);
    float getAxisValue(int controller, int axis);
    bool isKeyRepeatEnabled();
    /// The platform's name for a key code.
    static std::string getKeyName(int code);

    // The frame's latch: the presses and releases the last poll read, kept until the next poll, so that a
    // press and its release between two frames still count, and a held key or button counts once. Whoever
    // acts on a press takes it, so nothing else acts on it too.
    /// Presses of the key in this frame not yet taken.
    int getKeyPresses(int code) const;
    /// Releases of the key in this frame.
    int getKeyReleases(int code) const;
    /// Takes one of this frame's presses of the key; false when there is none left.
    bool takeKeyPress(int code);
    /// Presses and releases of the mouse button in this frame (taken or not).
    int getMousePresses(int button) const;
    int getMouseReleases(int button) const;
    /// This frame's mouse presses, in the order they happened.
    const std::vector<MousePress>& getFramePresses() const { return framePresses; }
    /// The serial the next press will get: a widget made now takes only presses from then on.
    int64_t getNextPressSerial() const { return nextPressSerial; }
    /// Takes the first of this frame's presses of the button that is not taken, has a serial of at least
    /// since and lies where `where` says; false when there is none.
    bool takeMousePress(int button, int64_t since, const std::function<bool(int x, int y)>& where);
    /// Takes every mouse press of this frame that is not taken yet.
    void takeAllMousePresses();

    void clearKeyPressedRecord();
    void clearMousePressedRecord();
    void clearControlPressedRecord();

    // Settings.
    void setScale(float scaleX, float scaleY);
    void setOffset(float xoffset, float yoffset);
    void resetInputTransform();
    void setDoubleClickInterval(int delay);
    void setMouseClickTolerance(int tolerance);
    void enableKeyRepeat();
    /// Both numbers are ignored; the platform repeats at its own pace.
    void enableKeyRepeat(int initial, int interval);
    void disableKeyRepeat();
    /// Drops all events until resume, and forgets the pressed records.
    void pause();
    void resume();

    /// Discovers the controllers once per process.
    void initControllers();
    /// Marks the discovery done with no controllers.
    static void disableControllers();
    /// Forgets the discovery so that it runs again; for a new platform, as tests install one.
    static void resetControllerDiscovery();

private:
    struct Listeners;

    void addKeyListenerImpl(const std::shared_ptr<KeyListener>& listener);
    void addMouseListenerImpl(const std::shared_ptr<MouseListener>& listener);
    bool anyMouseDown();
    void considerDoubleClick(int button, int x, int y);
    void clearFrameLatch();
    void fireControlPress(int index, int controller);
    void fireControlRelease(int index, int controller);
    bool isControlDwn(int index, int controller);
    int transformX(float px) const;
    int transformY(float py) const;
    template <class L, class F>
    void dispatch(const std::vector<std::shared_ptr<L>>& list, F call);

    std::shared_ptr<Platform> platform;
    std::shared_ptr<Clock> clock;

    int lastMouseX = 0;
    int lastMouseY = 0;
    std::array<bool, MAX_MOUSE_BUTTONS> mousePressed{};
    std::vector<std::array<bool, MAX_BUTTONS>> controllerPressed;
    std::array<char16_t, MAX_KEYS> keys{};
    std::array<bool, MAX_KEYS> pressed{};
    // The frame's latch (see getKeyPresses).
    std::array<int, MAX_KEYS> keyPresses{};
    std::array<int, MAX_KEYS> keyReleases{};
    std::array<int, MAX_MOUSE_BUTTONS> mousePresses{};
    std::array<int, MAX_MOUSE_BUTTONS> mouseReleases{};
    std::vector<MousePress> framePresses;
    int64_t nextPressSerial = 0;
    std::array<std::array<bool, MAX_CONTROLS>, MAX_CONTROLLERS> controls{};
    bool consumed = false;
    std::unique_ptr<Listeners> listeners;
    int height = 0;
    bool displayActive = true;
    bool paused = false;
    float scaleX = 1;
    float scaleY = 1;
    float xoffset = 0;
    float yoffset = 0;
    int doubleClickDelay = 250;
    int64_t doubleClickTimeout = 0;
    int clickButton = 0;
    int pressedX = -1;
    int pressedY = -1;
    int mouseClickTolerance = 5;

    static std::vector<std::shared_ptr<Controller>> controllers;
    static bool controllersInited;
};

}  // namespace tavix
