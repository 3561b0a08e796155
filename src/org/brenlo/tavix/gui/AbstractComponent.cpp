/*
 * Lets on-screen components receive input without the input handler holding the components
 * themselves. Each component registered with the handler places a shared Relay at the head of the
 * handler's lists, and the Relay forwards every event while it is attached. The destructor
 * detaches the Relay and clears the static focus holder if this component is it. Focus is kept as
 * a single static pointer that setFocus passes from one component to the next. Activation is
 * reported to a list of ComponentListener objects held by shared pointer.
 */
#include "org/brenlo/tavix/gui/AbstractComponent.h"

#include <algorithm>
#include <stdexcept>

#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/Input.h"

namespace tavix {

AbstractComponent* AbstractComponent::currentFocus = nullptr;

// The input handler owns its listeners, while components belong to their screens. The relay lets the
// handler own something that outlives the component: once detached it takes nothing and removes itself
// at the start of the handler's next poll (the handler may already be gone when the component dies).
class AbstractComponent::Relay : public InputListener, public std::enable_shared_from_this<Relay> {
public:
    Relay(AbstractComponent* target, Input* input) : target(target), input(input) {}

    void detach() { target = nullptr; }

    // shared_from_this can be used here because every Relay is created by make_shared in the
    // component constructor and passed to the handler as that same shared pointer.
    void inputStarted() override {
        if (target) {
            target->inputStarted();
        } else {
            input->removeListener(shared_from_this());
        }
    }
    void inputEnded() override {
        if (target) target->inputEnded();
    }
    // A detached relay reports that it does not accept input, so none of the event calls below
    // reach it with a null target.
    bool isAcceptingInput() override { return target && target->isAcceptingInput(); }
    void setInput(Input* in) override {
        if (target) target->setInput(in);
    }
    void keyPressed(int key, char16_t c) override {
        if (target) target->keyPressed(key, c);
    }
    void keyReleased(int key, char16_t c) override {
        if (target) target->keyReleased(key, c);
    }
    void mouseClicked(int button, int x, int y, int clickCount) override {
        if (target) target->mouseClicked(button, x, y, clickCount);
    }
    void mouseDragged(int oldx, int oldy, int newx, int newy) override {
        if (target) target->mouseDragged(oldx, oldy, newx, newy);
    }
    void mouseMoved(int oldx, int oldy, int newx, int newy) override {
        if (target) target->mouseMoved(oldx, oldy, newx, newy);
    }
    void mousePressed(int button, int x, int y) override {
        if (target) target->mousePressed(button, x, y);
    }
    void mouseReleased(int button, int x, int y) override {
        if (target) target->mouseReleased(button, x, y);
    }
    void mouseWheelMoved(int change) override {
        if (target) target->mouseWheelMoved(change);
    }
    void controllerButtonPressed(int k, int b) override {
        if (target) target->controllerButtonPressed(k, b);
    }
    void controllerButtonReleased(int k, int b) override {
        if (target) target->controllerButtonReleased(k, b);
    }
    void controllerDownPressed(int k) override {
        if (target) target->controllerDownPressed(k);
    }
    void controllerDownReleased(int k) override {
        if (target) target->controllerDownReleased(k);
    }
    void controllerLeftPressed(int k) override {
        if (target) target->controllerLeftPressed(k);
    }
    void controllerLeftReleased(int k) override {
        if (target) target->controllerLeftReleased(k);
    }
    void controllerRightPressed(int k) override {
        if (target) target->controllerRightPressed(k);
    }
    void controllerRightReleased(int k) override {
        if (target) target->controllerRightReleased(k);
    }
    void controllerUpPressed(int k) override {
        if (target) target->controllerUpPressed(k);
    }
    void controllerUpReleased(int k) override {
        if (target) target->controllerUpReleased(k);
    }

private:
    AbstractComponent* target;
    Input* input;
};

// Without registerListener, input stays null and no relay exists, so consumeEvent does nothing and
// clear returns at once.
AbstractComponent::AbstractComponent(GameContainer& container, bool registerListener) : gc(&container) {
    if (registerListener) {
        input = container.getInput();
        if (!input) throw std::logic_error("A component needs the container's input handler");
        lst = std::make_shared<Relay>(this, input);
        input->addPrimaryListener(lst);
    }
}

AbstractComponent::~AbstractComponent() {
    // The relay may outlive the component inside the handler's lists; detaching it means later
    // events find a null target instead of this object.
    if (lst) lst->detach();
    // The static holder is cleared here so that a later setFocus call does not reach this object
    // after it is destroyed.
    if (currentFocus == this) currentFocus = nullptr;
}

void AbstractComponent::addListener(std::shared_ptr<ComponentListener> listener) {
    // Null listeners are ignored. A listener that is already present, compared by pointer, is not
    // added a second time, so it is told only once per activation.
    if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) {
        listeners.push_back(std::move(listener));
    }
}

void AbstractComponent::removeListener(const std::shared_ptr<ComponentListener>& listener) {
    // Removes every entry that equals the given pointer; a listener that is not in the list leaves
    // the list unchanged.
    std::erase(listeners, listener);
}

void AbstractComponent::notifyListeners() {
    // A copy, so a listener may add or remove listeners while it is told.
    auto current = listeners;
    for (const auto& l : current) l->componentActivated(*this);
}

void AbstractComponent::consumeEvent() {
    if (input) input->consumeEvent();
}

void AbstractComponent::setFocus(bool flag) {
    if (flag) {
        // The previous holder takes its own else branch, which clears currentFocus and its focus
        // flag. If this component already holds the focus, it is cleared here and then taken again
        // just below.
        if (currentFocus) currentFocus->setFocus(false);
        currentFocus = this;
    } else if (currentFocus == this) {
        currentFocus = nullptr;
    }
    focus = flag;
}

void AbstractComponent::mouseReleased(int button, int x, int y) {
    auto fx = static_cast<float>(x);
    auto fy = static_cast<float>(y);
    auto left = static_cast<float>(getX());
    auto top = static_cast<float>(getY());
    // The box includes its edges. Example: with x = 10 and width 20, a release at 10 or at 30
    // gives the focus, while a release at 31 takes it away.
    setFocus(fx >= left && fx <= left + static_cast<float>(getWidth()) && fy >= top &&
             fy <= top + static_cast<float>(getHeight()));
}

void AbstractComponent::clear() {
    // A component that was never registered has no relay and no input, so there is nothing to
    // remove.
    if (!lst) return;
    input->removeListener(lst);
    // A component that listens to itself stops doing so.
    auto* self = dynamic_cast<ComponentListener*>(this);
    // dynamic_cast yields null when this component is not a ComponentListener. addListener never
    // stores null, so in that case nothing is erased.
    std::erase_if(listeners, [self](const auto& l) { return l.get() == self; });
}

}  // namespace tavix
