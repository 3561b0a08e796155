#include "kx/states/layout/Button.h"

#include "kx/data/Config.h"
#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/Input.h"

namespace kx {

Button::Button(tavix::GameContainer& container, std::string sound)
    : tavix::AbstractComponent(container, true), state(NORMAL), sound(std::move(sound)) {
    since = input->getNextPressSerial();
}

Button::~Button() { *alive = false; }

void Button::start(const std::shared_ptr<tavix::ComponentListener>& listener, bool runUpdate) {
    if (listener) addListener(listener);
    over = hits(input->getMouseX(), input->getMouseY());
    mouseDown = input->isMouseButtonDown(0);
    if (runUpdate) updateImage();
}

bool Button::hits(int x, int y) const { return area && area->contains(float(x), float(y)); }

void Button::mouseMoved(int, int, int newx, int newy) { over = hits(newx, newy); }

void Button::mouseDragged(int, int, int newx, int newy) { over = hits(newx, newy); }

void Button::mousePressed(int button, int x, int y) {
    over = hits(x, y);
    if (button == 0) mouseDown = true;
}

void Button::mouseReleased(int button, int x, int y) {
    over = hits(x, y);
    if (button == 0) mouseDown = false;
}

void Button::updateImage() {
    auto blocked = [this] { return Config::curMsg && !ignoresMessages(); };
    if (!blocked() && canClick()) {
        const std::shared_ptr<bool> stillHere = alive;
        auto inside = [this](int x, int y) { return hits(x, y); };
        // One click per press: two quick presses in one frame are two clicks.
        while (input->takeMousePress(0, since, inside)) {
            click();
            if (!*stillHere) return;  // a listener ended this button's screen
            if (blocked()) break;     // or brought up a box
        }
    }
    if (!over || blocked()) {
        showNormal();
        mouseUp = false;
        state = NORMAL;
        mouseDown = false;
        return;
    }
    // Held after a click: stays pressed. Held from a press outside that was dragged in: nothing changes.
    if (mouseDown && canClick()) return;
    mouseUp = true;
    showHover();
    state = NORMAL;
    mouseDown = false;
}

void Button::click() {
    if (!sound.empty()) Config::getInstance().playSound(sound);
    showPressed();
    state = MOUSE_DOWN;
    mouseUp = false;
    notifyListeners();  // last: a listener may end this button's screen
}

int Button::getX() { return area ? int(area->getX()) : 0; }

int Button::getY() { return area ? int(area->getY()) : 0; }


}  // namespace kx
