/*
 * Turns what the platform has queued (key and mouse events) and what it reports when asked
 * (controller axes and buttons) into listener calls, once per poll, and keeps the state that the
 * query methods read. Listeners live in the private Listeners struct. New key and mouse listeners
 * wait there until the next poll merges them in, while controller listeners join at once. Each
 * poll clears the frame latch and merges the waiting listeners. It then calls inputStarted,
 * dispatches key events, mouse events, cursor movement and controller edges, and ends with
 * inputEnded. Controllers are static, shared by every Input, and are found by a lazy discovery
 * that runs once, through getControllerCount or initControllers.
 */
#include "org/brenlo/tavix/Input.h"

#include <exception>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/platform/Controller.h"
#include "org/brenlo/tavix/platform/Platform.h"
#include "org/brenlo/tavix/util/Clock.h"
#include "org/brenlo/tavix/util/Log.h"

namespace tavix {

// Shared by all instances: the controllers kept by discovery, in the order they passed its filter,
// so a controller number is a position in this list.
std::vector<std::shared_ptr<Controller>> Input::controllers;
// Also set by disableControllers with the list left empty, which makes the count 0 and keeps
// discovery from running.
bool Input::controllersInited = false;

namespace {
// Compares addresses after converting to ControlledInputReciever, so one object registered through
// different listener interfaces is recognised as the same listener.
template <class L>
bool listed(const std::vector<std::shared_ptr<L>>& list, const ControlledInputReciever* l) {
    return std::any_of(list.begin(), list.end(),
                       [l](const auto& x) { return static_cast<const ControlledInputReciever*>(x.get()) == l; });
}

// Removes every entry with that address, not just the first.
template <class L>
void unlist(std::vector<std::shared_ptr<L>>& list, const ControlledInputReciever* l) {
    std::erase_if(list, [l](const auto& x) { return static_cast<const ControlledInputReciever*>(x.get()) == l; });
}
}  // namespace

// keys, mice and controllers are the dispatch lists, in call order. keysToAdd and miceToAdd wait
// for the next poll. all receives inputStarted and inputEnded, once per object.
struct Input::Listeners {
    // Insertion-ordered set of everything registered in any list.
    std::vector<std::shared_ptr<ControlledInputReciever>> all;
    std::vector<std::shared_ptr<KeyListener>> keys;
    std::vector<std::shared_ptr<MouseListener>> mice;
    std::vector<std::shared_ptr<ControllerListener>> controllers;
    std::vector<std::shared_ptr<KeyListener>> keysToAdd;
    std::vector<std::shared_ptr<MouseListener>> miceToAdd;

    // The duplicate check means a listener in all three lists gets inputStarted and inputEnded
    // once per poll, not three times.
    void addToAll(std::shared_ptr<ControlledInputReciever> l) {
        if (!listed(all, l.get())) all.push_back(std::move(l));
    }
    // Only the three dispatch lists are checked; the waiting lists are not.
    void dropFromAllUnlessListed(const ControlledInputReciever* l) {
        if (!listed(keys, l) && !listed(mice, l) && !listed(controllers, l)) unlist(all, l);
    }
};

Input::Input(int height) : Input(height, Platform::getDefault(), Clock::getDefault()) {}

// controllerPressed gets MAX_BUTTONS rows, one per controller number, matching the bound that
// isControlPressed checks.
Input::Input(int height, std::shared_ptr<Platform> platform, std::shared_ptr<Clock> clock)
    : platform(std::move(platform)),
      clock(std::move(clock)),
      controllerPressed(MAX_BUTTONS),
      listeners(std::make_unique<Listeners>()) {
    // Runs last, because reading the mouse needs platform, and the y flip needs height.
    init(height);
}

Input::~Input() = default;

void Input::init(int height) {
    this->height = height;
    // With height 600 and the platform at y 100, unscaled, this stores 500.
    lastMouseX = getMouseX();
    lastMouseY = getMouseY();
}

// Registration.

void Input::addKeyListener(std::shared_ptr<KeyListener> listener) {
    // There is no duplicate check here; addKeyListenerImpl skips one when the queue is merged.
    // Null is ignored.
    if (listener) listeners->keysToAdd.push_back(std::move(listener));
}

void Input::addMouseListener(std::shared_ptr<MouseListener> listener) {
    if (listener) listeners->miceToAdd.push_back(std::move(listener));
}

void Input::addControllerListener(std::shared_ptr<ControllerListener> listener) {
    // Null and already listed controller listeners are ignored.
    if (!listener || listed(listeners->controllers, listener.get())) return;
    listeners->controllers.push_back(listener);
    listeners->addToAll(listener);
}

// The key and mouse parts wait for the next poll, and the controller part joins now. Controller
// events only come from poll, so all three take effect together.
void Input::addListener(std::shared_ptr<InputListener> listener) {
    addKeyListener(listener);
    addMouseListener(listener);
    addControllerListener(listener);
}

void Input::addPrimaryListener(std::shared_ptr<InputListener> listener) {
    if (!listener) return;
    // Removing first keeps the listener from being listed twice. A copy still waiting in keysToAdd
    // or miceToAdd is skipped at the merge, because it is then already listed.
    removeListener(listener);
    // At the head, it is called first and can consumeEvent before anyone else sees the event. It
    // bypasses the waiting queues.
    listeners->keys.insert(listeners->keys.begin(), listener);
    listeners->mice.insert(listeners->mice.begin(), listener);
    listeners->controllers.insert(listeners->controllers.begin(), listener);
    listeners->addToAll(listener);
}

void Input::removeKeyListener(const std::shared_ptr<KeyListener>& listener) {
    if (!listener) return;
    // Only the active list is searched, so a listener still waiting in keysToAdd joins at the next
    // poll anyway.
    unlist(listeners->keys, listener.get());
    listeners->dropFromAllUnlessListed(listener.get());
}

void Input::removeMouseListener(const std::shared_ptr<MouseListener>& listener) {
    if (!listener) return;
    unlist(listeners->mice, listener.get());
    listeners->dropFromAllUnlessListed(listener.get());
}

void Input::removeControllerListener(const std::shared_ptr<ControllerListener>& listener) {
    if (!listener) return;
    unlist(listeners->controllers, listener.get());
    listeners->dropFromAllUnlessListed(listener.get());
}

void Input::removeListener(const std::shared_ptr<InputListener>& listener) {
    removeKeyListener(listener);
    removeMouseListener(listener);
    removeControllerListener(listener);
}

void Input::removeAllKeyListeners() {
    // Unlike removeKeyListener, this drops each listener from all even when it is still in the
    // mouse or controller list.
    for (const auto& l : listeners->keys) unlist(listeners->all, l.get());
    listeners->keys.clear();
}

void Input::removeAllMouseListeners() {
    for (const auto& l : listeners->mice) unlist(listeners->all, l.get());
    listeners->mice.clear();
}

void Input::removeAllControllerListeners() {
    for (const auto& l : listeners->controllers) unlist(listeners->all, l.get());
    listeners->controllers.clear();
}

void Input::removeAllListeners() {
    removeAllKeyListeners();
    removeAllMouseListeners();
    removeAllControllerListeners();
}

void Input::addKeyListenerImpl(const std::shared_ptr<KeyListener>& listener) {
    // Runs during poll's merge step. A listener that is already active is not added twice.
    if (listed(listeners->keys, listener.get())) return;
    listeners->keys.push_back(listener);
    listeners->addToAll(listener);
}

void Input::addMouseListenerImpl(const std::shared_ptr<MouseListener>& listener) {
    if (listed(listeners->mice, listener.get())) return;
    listeners->mice.push_back(listener);
    listeners->addToAll(listener);
}

// Dispatch goes over a copy, so a listener may register or remove listeners during its call.
template <class L, class F>
void Input::dispatch(const std::vector<std::shared_ptr<L>>& list, F call) {
    // Reset for each event, so consumeEvent only cuts short the dispatch that is running.
    consumed = false;
    // The copy holds shared_ptrs, which keeps a listener alive for the rest of this dispatch even
    // when it is removed during it.
    std::vector<std::shared_ptr<L>> snapshot = list;
    for (const auto& l : snapshot) {
        // A listener that is not accepting input is skipped, but the ones behind it are still
        // called.
        if (!l->isAcceptingInput()) continue;
        call(*l);
        if (consumed) break;
    }
}

void Input::consumeEvent() { consumed = true; }

// Queries.

int Input::transformX(float px) const { return static_cast<int>(px * scaleX + xoffset); }

// Flips y so that 0 is at the bottom: height 600, py 100, scale 1 and offset 0 give 500.
int Input::transformY(float py) const { return static_cast<int>((static_cast<float>(height) - py) * scaleY + yoffset); }

int Input::getMouseX() { return transformX(static_cast<float>(platform->getMouseX())); }
int Input::getMouseY() { return transformY(static_cast<float>(platform->getMouseY())); }
// The absolute values skip scale and offset, but y is still flipped.
int Input::getAbsoluteMouseX() { return platform->getMouseX(); }
int Input::getAbsoluteMouseY() { return height - platform->getMouseY(); }

bool Input::isKeyDown(int code) { return platform->isKeyDown(code); }

// pressed is set by poll and cleared only here, by pause or by clearKeyPressedRecord, so an unread
// press survives later polls.
bool Input::isKeyPressed(int code) {
    if (code < 0 || code >= MAX_KEYS) return false;
    bool was = pressed[code];
    pressed[code] = false;
    return was;
}

bool Input::isMouseButtonDown(int button) { return platform->isButtonDown(button); }

// poll also clears this flag on the button's release, so a press that is released before anyone
// reads it reads false.
bool Input::isMousePressed(int button) {
    if (button < 0 || button >= MAX_MOUSE_BUTTONS) return false;
    bool was = mousePressed[button];
    mousePressed[button] = false;
    return was;
}

bool Input::isControlPressed(int control) { return isControlPressed(control, 0); }

bool Input::isControlPressed(int control, int controller) {
    // The controller number is bounded by MAX_BUTTONS, the row count of controllerPressed. It is
    // not checked against the number of discovered controllers.
    if (controller < 0 || controller >= MAX_BUTTONS || control < 0 || control >= MAX_BUTTONS) return false;
    bool was = controllerPressed[controller][control];
    controllerPressed[controller][control] = false;
    return was;
}

namespace {
// One direction test: k beyond the kept controllers is false, ANY_CONTROLLER asks all of them.
template <class Test>
bool directionTest(Input& input, const std::vector<std::shared_ptr<Controller>>& kept, int controller, Test test) {
    // This comparison triggers discovery through getControllerCount. ANY_CONTROLLER (-1) always
    // passes it.
    if (controller >= input.getControllerCount()) return false;
    if (controller == Input::ANY_CONTROLLER) {
        // With no controllers, any_of over the empty list gives false.
        return std::any_of(kept.begin(), kept.end(), [&](const auto& c) { return test(*c); });
    }
    if (controller < 0) return false;
    return test(*kept[controller]);
}
}  // namespace

bool Input::isControllerLeft(int controller) {
    // An axis or POV value beyond 0.5 in either direction counts as pressed. Up is negative Y, and
    // down is positive Y.
    return directionTest(*this, controllers, controller,
                         [](Controller& c) { return c.getXAxisValue() < -0.5f || c.getPovX() < -0.5f; });
}

bool Input::isControllerRight(int controller) {
    return directionTest(*this, controllers, controller,
                         [](Controller& c) { return c.getXAxisValue() > 0.5f || c.getPovX() > 0.5f; });
}

bool Input::isControllerUp(int controller) {
    return directionTest(*this, controllers, controller,
                         [](Controller& c) { return c.getYAxisValue() < -0.5f || c.getPovY() < -0.5f; });
}

bool Input::isControllerDown(int controller) {
    return directionTest(*this, controllers, controller,
                         [](Controller& c) { return c.getYAxisValue() > 0.5f || c.getPovY() > 0.5f; });
}

bool Input::isButtonPressed(int button, int controller) {
    return directionTest(*this, controllers, controller, [button](Controller& c) {
        // Button numbers here start at 0 and are checked against the controller's own button
        // count.
        return button >= 0 && button < c.getButtonCount() && c.isButtonPressed(button);
    });
}

bool Input::isButton1Pressed(int controller) { return isButtonPressed(0, controller); }
bool Input::isButton2Pressed(int controller) { return isButtonPressed(1, controller); }
bool Input::isButton3Pressed(int controller) { return isButtonPressed(2, controller); }

// Converting the error to runtime_error drops the TavixException. Discovery marks itself done
// before it tries, so a failed one is not retried, and the count reflects whatever was kept before
// the failure.
int Input::getControllerCount() {
    try {
        initControllers();
    } catch (const TavixException&) {
        throw std::runtime_error("Failed to initialise controllers");
    }
    return static_cast<int>(controllers.size());
}

int Input::getAxisCount(int controller) {
    if (controller < 0 || controller >= getControllerCount()) return 0;
    return controllers[controller]->getAxisCount();
}

std::string Input::getAxisName(int controller, int axis) {
    if (controller < 0 || controller >= getControllerCount()) return std::string();
    return controllers[controller]->getAxisName(axis);
}

float Input::getAxisValue(int controller, int axis) {
    if (controller < 0 || controller >= getControllerCount()) return 0.0f;
    return controllers[controller]->getAxisValue(axis);
}

bool Input::isKeyRepeatEnabled() { return platform->areRepeatEventsEnabled(); }

// Static, so it asks the default platform, not the one this instance was built with.
std::string Input::getKeyName(int code) { return Platform::getDefault()->getKeyName(code); }

int Input::getKeyPresses(int code) const { return code < 0 || code >= MAX_KEYS ? 0 : keyPresses[code]; }

int Input::getKeyReleases(int code) const { return code < 0 || code >= MAX_KEYS ? 0 : keyReleases[code]; }

// Each take lowers the count that getKeyPresses reports: after two presses, two takes return true
// and a third returns false.
bool Input::takeKeyPress(int code) {
    if (code < 0 || code >= MAX_KEYS || keyPresses[code] == 0) return false;
    keyPresses[code]--;
    return true;
}

int Input::getMousePresses(int button) const {
    return button < 0 || button >= MAX_MOUSE_BUTTONS ? 0 : mousePresses[button];
}

int Input::getMouseReleases(int button) const {
    return button < 0 || button >= MAX_MOUSE_BUTTONS ? 0 : mouseReleases[button];
}

// Scans in press order. A press with a serial below since is older than the caller and is skipped.
// where is called only for presses that pass the other tests.
bool Input::takeMousePress(int button, int64_t since, const std::function<bool(int x, int y)>& where) {
    for (MousePress& p : framePresses) {
        if (p.taken || p.button != button || p.serial < since || !where(p.x, p.y)) continue;
        p.taken = true;
        return true;
    }
    return false;
}

void Input::takeAllMousePresses() {
    for (MousePress& p : framePresses) p.taken = true;
}

// nextPressSerial is not reset, so serials keep rising across frames and still work as cutoffs.
void Input::clearFrameLatch() {
    keyPresses.fill(0);
    keyReleases.fill(0);
    mousePresses.fill(0);
    mouseReleases.fill(0);
    framePresses.clear();
}

void Input::clearKeyPressedRecord() { pressed.fill(false); }

void Input::clearMousePressedRecord() { mousePressed.fill(false); }

void Input::clearControlPressedRecord() {
    // Only the rows of discovered controllers are cleared.
    for (size_t k = 0; k < controllers.size() && k < controllerPressed.size(); k++) controllerPressed[k].fill(false);
}

// Settings.

void Input::setScale(float scaleX, float scaleY) {
    this->scaleX = scaleX;
    this->scaleY = scaleY;
}

void Input::setOffset(float xoffset, float yoffset) {
    this->xoffset = xoffset;
    this->yoffset = yoffset;
}

void Input::resetInputTransform() {
    setOffset(0, 0);
    setScale(1, 1);
}

void Input::setDoubleClickInterval(int delay) { doubleClickDelay = delay; }
void Input::setMouseClickTolerance(int tolerance) { mouseClickTolerance = tolerance; }
void Input::enableKeyRepeat() { platform->enableRepeatEvents(true); }
void Input::enableKeyRepeat(int initial, int interval) { platform->enableRepeatEvents(true); }
void Input::disableKeyRepeat() { platform->enableRepeatEvents(false); }

// The controller pressed record is left as it is.
void Input::pause() {
    paused = true;
    clearKeyPressedRecord();
    clearMousePressedRecord();
    clearFrameLatch();
}

void Input::resume() { paused = false; }

// Controllers.

void Input::disableControllers() { controllersInited = true; }

void Input::resetControllerDiscovery() {
    controllers.clear();
    controllersInited = false;
}

void Input::initControllers() {
    if (controllersInited) return;
    // Set before trying, so a failing discovery is not repeated until resetControllerDiscovery.
    controllersInited = true;
    try {
        platform->createControllers();
        for (const auto& c : platform->getControllers()) {
            int buttons = c->getButtonCount();
            // Only controllers with 3 to MAX_BUTTONS-1 buttons are kept, up to MAX_CONTROLLERS of
            // them. The ones skipped shift the numbering of those after them.
            if (buttons >= 3 && buttons < MAX_BUTTONS && controllers.size() < MAX_CONTROLLERS) controllers.push_back(c);
        }
        Log::info("Found " + std::to_string(controllers.size()) + " controllers");
        for (size_t i = 0; i < controllers.size(); i++) {
            Log::info(std::to_string(i) + " : " + controllers[i]->getName());
        }
    } catch (const std::exception&) {
        // The caught exception is nested inside the TavixException, so a handler can still reach
        // it.
        std::throw_with_nested(TavixException("Unable to create controllers"));
    }
}

bool Input::isControlDwn(int index, int controller) {
    switch (index) {
    case LEFT: return isControllerLeft(controller);
    case RIGHT: return isControllerRight(controller);
    case UP: return isControllerUp(controller);
    case DOWN: return isControllerDown(controller);
    }
    if (index < 0) throw std::runtime_error("Unknown control index");
    // Control indices from BUTTON1 up map to 0-based buttons: index 6 gives button 2. Negative
    // indices throw.
    return isButtonPressed(index - BUTTON1, controller);
}

void Input::fireControlPress(int index, int controller) {
    dispatch(listeners->controllers, [&](ControllerListener& l) {
        switch (index) {
        case LEFT: l.controllerLeftPressed(controller); break;
        case RIGHT: l.controllerRightPressed(controller); break;
        case UP: l.controllerUpPressed(controller); break;
        case DOWN: l.controllerDownPressed(controller); break;
        // Listeners get 1-based button numbers: index 4 (BUTTON1) arrives as button 1.
        default: l.controllerButtonPressed(controller, index - BUTTON1 + 1); break;
        }
    });
}

void Input::fireControlRelease(int index, int controller) {
    dispatch(listeners->controllers, [&](ControllerListener& l) {
        switch (index) {
        case LEFT: l.controllerLeftReleased(controller); break;
        case RIGHT: l.controllerRightReleased(controller); break;
        case UP: l.controllerUpReleased(controller); break;
        case DOWN: l.controllerDownReleased(controller); break;
        default: l.controllerButtonReleased(controller, index - BUTTON1 + 1); break;
        }
    });
}

// Polling.

bool Input::anyMouseDown() {
    // Only buttons 0 to 2 count toward dragging.
    for (int b = 0; b < 3; b++) {
        if (platform->isButtonDown(b)) return true;
    }
    return false;
}

// A doubleClickTimeout of 0 means no first click is waiting. With a delay of 250, a click at 1000
// arms it until 1250, so a second click on the same button at 1200 reports 2 and disarms. A click
// on another button while armed reports nothing.
void Input::considerDoubleClick(int button, int x, int y) {
    if (doubleClickTimeout == 0) {
        clickButton = button;
        doubleClickTimeout = clock->millis() + doubleClickDelay;
        dispatch(listeners->mice, [&](MouseListener& l) { l.mouseClicked(button, x, y, 1); });
    } else if (clickButton == button && clock->millis() < doubleClickTimeout) {
        dispatch(listeners->mice, [&](MouseListener& l) { l.mouseClicked(button, x, y, 2); });
        doubleClickTimeout = 0;
    }
}

void Input::poll(int width, int height) {
    // What the last frame did not act on is gone: a press belongs to the frame that read it.
    clearFrameLatch();
    // While paused, the queues are drained so that old events are not delivered after resume.
    // Merging, inputStarted and controller scanning are skipped too.
    if (paused) {
        KeyEvent key;
        while (platform->nextKeyEvent(key)) {
        }
        MouseEvent mouse;
        while (platform->nextMouseEvent(mouse)) {
        }
        return;
    }

    // Merged before inputStarted, so listeners added since the last poll already receive this
    // frame's events.
    for (const auto& l : listeners->keysToAdd) addKeyListenerImpl(l);
    listeners->keysToAdd.clear();
    for (const auto& l : listeners->miceToAdd) addMouseListenerImpl(l);
    listeners->miceToAdd.clear();

    // Disarms a first click whose window has passed, so the next click counts as a new first
    // click.
    if (doubleClickTimeout != 0 && clock->millis() > doubleClickTimeout) doubleClickTimeout = 0;

    // The new height applies to every transform in this poll.
    this->height = height;

    // The copy lets inputStarted add or remove listeners.
    for (const auto& l : std::vector(listeners->all)) l->inputStarted();

    KeyEvent key;
    while (platform->nextKeyEvent(key)) {
        // Required, though it looks wrong: a key without a code (0) is read as the equals key.
        int code = (key.character == u'=' || key.key == 0) ? KEY_EQUALS : key.key;
        // Codes outside 0 to MAX_KEYS-1 get no state and no listener call.
        if (code < 0 || code >= MAX_KEYS) continue;
        if (key.down) {
            // The character is remembered so that keyReleased at 523 gets the character of the
            // press.
            keys[code] = key.character;
            pressed[code] = true;
            keyPresses[code]++;
            char16_t c = key.character;
            dispatch(listeners->keys, [&](KeyListener& l) { l.keyPressed(code, c); });
        } else {
            keyReleases[code]++;
            char16_t c = keys[code];
            dispatch(listeners->keys, [&](KeyListener& l) { l.keyReleased(code, c); });
        }
    }

    MouseEvent mouse;
    while (platform->nextMouseEvent(mouse)) {
        // A button of 0 or more is a press or a release; a negative one carries motion or wheel.
        if (mouse.button >= 0) {
            int b = mouse.button;
            int x = transformX(static_cast<float>(mouse.x));
            int y = transformY(static_cast<float>(mouse.y));
            if (mouse.down) {
                // Buttons from MAX_MOUSE_BUTTONS up skip the state arrays, but they still get a
                // frame press and listener calls.
                if (b < MAX_MOUSE_BUTTONS) {
                    mousePressed[b] = true;
                    mousePresses[b]++;
                }
                framePresses.push_back({b, x, y, nextPressSerial++, false});
                // Remembers the last press of any button, for the click test on release.
                pressedX = x;
                pressedY = y;
                dispatch(listeners->mice, [&](MouseListener& l) { l.mousePressed(b, x, y); });
            } else {
                if (b < MAX_MOUSE_BUTTONS) {
                    mousePressed[b] = false;
                    mouseReleases[b]++;
                }
                // A release within the tolerance on both axes is a click. With 5, a press at
                // (100,100) and a release at (104,96) is a click, but (105,100) is not. Resetting
                // to -1 allows at most one click per press.
                if (pressedX != -1 && pressedY != -1 && std::abs(pressedX - x) < mouseClickTolerance &&
                    std::abs(pressedY - y) < mouseClickTolerance) {
                    considerDoubleClick(b, x, y);
                    pressedX = pressedY = -1;
                }
                dispatch(listeners->mice, [&](MouseListener& l) { l.mouseReleased(b, x, y); });
            }
        } else {
            // Relative motion is reported only while grabbed. Old is (0,0) and new is (dx,dy),
            // with dy negated to match the flipped y.
            if (platform->isGrabbed() && (mouse.dx != 0 || mouse.dy != 0)) {
                int dx = mouse.dx;
                int dy = -mouse.dy;
                dispatch(listeners->mice, [&](MouseListener& l) {
                    if (anyMouseDown()) {
                        l.mouseDragged(0, 0, dx, dy);
                    } else {
                        l.mouseMoved(0, 0, dx, dy);
                    }
                });
            }
            if (mouse.wheel != 0) {
                int d = mouse.wheel;
                dispatch(listeners->mice, [&](MouseListener& l) { l.mouseWheelMoved(d); });
            }
        }
    }

    // Movement comes from the polled cursor position, not from events. While inactive, the
    // position is tracked without dispatch, so coming back does not report a jump.
    if (displayActive) {
        int x = getMouseX();
        int y = getMouseY();
        if (x != lastMouseX || y != lastMouseY) {
            int oldX = lastMouseX;
            int oldY = lastMouseY;
            dispatch(listeners->mice, [&](MouseListener& l) {
                if (anyMouseDown()) {
                    l.mouseDragged(oldX, oldY, x, y);
                } else {
                    l.mouseMoved(oldX, oldY, x, y);
                }
            });
            lastMouseX = x;
            lastMouseY = y;
        }
    } else {
        lastMouseX = getMouseX();
        lastMouseY = getMouseY();
    }

    if (controllersInited) {
        // Discovery is already done here, so getControllerCount only returns the size.
        int count = std::min(getControllerCount(), MAX_CONTROLLERS);
        for (int k = 0; k < count; k++) {
            // The indices run 0 to buttonCount+3: the four directions, then each button. With 3
            // buttons, last is 6. The cap of 24 limits scanning to 21 buttons.
            int last = std::min(controllers[k]->getButtonCount() + 3, 24);
            for (int i = 0; i <= last; i++) {
                bool down = isControlDwn(i, k);
                // Edge detection: only a change from the last poll fires, and a held control fires
                // nothing more.
                if (controls[k][i] && !down) {
                    controls[k][i] = false;
                    fireControlRelease(i, k);
                } else if (!controls[k][i] && down) {
                    // The record uses the control index (directions first), the same numbering
                    // isControlPressed expects.
                    controllerPressed[k][i] = true;
                    controls[k][i] = true;
                    fireControlPress(i, k);
                }
            }
        }
    }

    // Run over a copy for the same reason as inputStarted.
    for (const auto& l : std::vector(listeners->all)) l->inputEnded();

    // Read at the end of the poll, so it decides cursor dispatch in the next poll.
    if (platform->isDisplayCreated()) displayActive = platform->isActive();
}

}  // namespace tavix
