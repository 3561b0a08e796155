/*
 * Turns the input handler's events into command presses and releases. An inner listener builds a
 * control value for each key, mouse or controller event and passes it to controlEvent.
 * controlEvent looks the control up in the binding map and calls firePressed or fireReleased.
 * Those update the command's down and pressed flags and, while the provider is active, notify a
 * copy of the listener list. Per-command state lives only while some control is bound to an equal
 * command.
 */
#include "org/brenlo/tavix/command/InputProvider.h"

#include <algorithm>

#include "org/brenlo/tavix/Input.h"
#include "org/brenlo/tavix/InputAdapter.h"
#include "org/brenlo/tavix/command/ControllerButtonControl.h"
#include "org/brenlo/tavix/command/ControllerDirectionControl.h"
#include "org/brenlo/tavix/command/KeyControl.h"
#include "org/brenlo/tavix/command/MouseButtonControl.h"

namespace tavix {

// Turns events into controls. The input handler owns it; once its provider is gone it does nothing and
// removes itself at the start of the next poll.
class InputProvider::InputListenerImpl : public InputAdapter, public std::enable_shared_from_this<InputListenerImpl> {
public:
    InputListenerImpl(InputProvider* provider, Input* input) : provider(provider), input(input) {}

    void detach() { provider = nullptr; }

    bool isAcceptingInput() override { return true; }
    void inputStarted() override {
        // shared_from_this works here because the constructor creates the listener with
        // make_shared.
        if (!provider) input->removeListener(shared_from_this());
    }

    void keyPressed(int key, char16_t) override { fire(KeyControl(key), true); }
    void keyReleased(int key, char16_t) override { fire(KeyControl(key), false); }
    void mousePressed(int button, int, int) override { fire(MouseButtonControl(button), true); }
    void mouseReleased(int button, int, int) override { fire(MouseButtonControl(button), false); }
    void controllerButtonPressed(int k, int b) override { fire(ControllerButtonControl(k, b), true); }
    void controllerButtonReleased(int k, int b) override { fire(ControllerButtonControl(k, b), false); }
    // Direction events carry no button, so they match only bindings made for the same controller
    // and direction.
    void controllerLeftPressed(int k) override { direction(k, ControllerDirectionControl::LEFT, true); }
    void controllerLeftReleased(int k) override { direction(k, ControllerDirectionControl::LEFT, false); }
    void controllerRightPressed(int k) override { direction(k, ControllerDirectionControl::RIGHT, true); }
    void controllerRightReleased(int k) override { direction(k, ControllerDirectionControl::RIGHT, false); }
    void controllerUpPressed(int k) override { direction(k, ControllerDirectionControl::UP, true); }
    void controllerUpReleased(int k) override { direction(k, ControllerDirectionControl::UP, false); }
    void controllerDownPressed(int k) override { direction(k, ControllerDirectionControl::DOWN, true); }
    void controllerDownReleased(int k) override { direction(k, ControllerDirectionControl::DOWN, false); }

private:
    void fire(const Control& control, bool pressed) {
        if (provider) provider->controlEvent(control, pressed);
    }
    void direction(int k, ControllerDirectionControl::Direction d, bool pressed) {
        fire(ControllerDirectionControl(k, d), pressed);
    }

    InputProvider* provider;
    Input* input;
};

InputProvider::InputProvider(Input& input) {
    // The listener is shared so it can outlive the provider in the handler's lists; the raw this
    // it holds is cleared by detach in the destructor.
    listener = std::make_shared<InputListenerImpl>(this, &input);
    input.addListener(listener);
}

InputProvider::~InputProvider() { listener->detach(); }

void InputProvider::addListener(std::shared_ptr<InputProviderListener> l) {
    // A null listener is ignored. The same listener added twice is called twice, and
    // removeListener takes out only the first copy.
    if (l) listeners.push_back(std::move(l));
}

void InputProvider::removeListener(const std::shared_ptr<InputProviderListener>& l) {
    auto it = std::find(listeners.begin(), listeners.end(), l);
    if (it != listeners.end()) listeners.erase(it);
}

void InputProvider::bindCommand(std::shared_ptr<Control> control, std::shared_ptr<Command> command) {
    // The erase is needed because emplace keeps an existing key; without it, an equal control
    // already bound would keep its old command.
    commands.erase(control);
    commands.emplace(std::move(control), command);
    // try_emplace leaves an equal command's existing flags untouched, so binding another control
    // to it does not reset them.
    commandState.try_emplace(std::move(command));
}

void InputProvider::unbindCommand(const std::shared_ptr<Control>& control) {
    auto it = commands.find(control);
    if (it == commands.end()) return;
    std::shared_ptr<Command> command = it->second;
    commands.erase(it);
    // Equal commands share one state entry, so it is dropped only when no remaining binding is to
    // an equal command. For example, with BasicCommand("jump") bound to two keys, unbinding one
    // key keeps the state.
    bool stillBound = std::any_of(commands.begin(), commands.end(),
                                  [&](const auto& entry) { return entry.second->equals(*command); });
    if (!stillBound) commandState.erase(command);
}

void InputProvider::clearCommand(const std::shared_ptr<Command>& command) {
    // getControlsFor returns a separate vector, so unbindCommand can erase from the map while this
    // loop walks that vector.
    for (const auto& control : getControlsFor(command)) unbindCommand(control);
}

std::vector<std::shared_ptr<Control>> InputProvider::getControlsFor(const std::shared_ptr<Command>& command) {
    std::vector<std::shared_ptr<Control>> out;
    for (const auto& [control, bound] : commands) {
        // Compares the pointers, so an equal but distinct command object is not matched.
        if (bound == command) out.push_back(control);
    }
    return out;
}

std::vector<std::shared_ptr<Command>> InputProvider::getUniqueCommands() {
    std::vector<std::shared_ptr<Command>> out;
    for (const auto& entry : commands) {
        const auto& command = entry.second;
        // For each equality class, keeps the first command object met in the map's unordered
        // iteration; the cost grows with the square of the number of bindings.
        if (std::none_of(out.begin(), out.end(), [&](const auto& c) { return c->equals(*command); })) {
            out.push_back(command);
        }
    }
    return out;
}

InputProvider::CommandState* InputProvider::getState(const std::shared_ptr<Command>& command) {
    auto it = commandState.find(command);
    // Unordered_map elements keep their address across rehashing, so the pointer stays valid until
    // that command's entry is erased.
    return it == commandState.end() ? nullptr : &it->second;
}

bool InputProvider::isCommandControlDown(const std::shared_ptr<Command>& command) {
    CommandState* state = getState(command);
    return state && state->isDown();
}

bool InputProvider::isCommandControlPressed(const std::shared_ptr<Command>& command) {
    CommandState* state = getState(command);
    return state && state->isPressed();
}

void InputProvider::firePressed(const std::shared_ptr<Command>& command) {
    // A command without state, never bound or since unbound, still notifies the listeners.
    if (CommandState* state = getState(command)) {
        state->down = true;
        state->pressed = true;
    }
    if (!active) return;
    // The list is copied so a listener may add or remove listeners during the call.
    auto current = listeners;
    for (const auto& l : current) l->controlPressed(*command);
}

void InputProvider::fireReleased(const std::shared_ptr<Command>& command) {
    // Only down is cleared, so a press released before it is read is still reported once by
    // isCommandControlPressed.
    if (CommandState* state = getState(command)) state->down = false;
    if (!active) return;
    auto current = listeners;
    for (const auto& l : current) l->controlReleased(*command);
}

void InputProvider::controlEvent(const Control& control, bool pressed) {
    auto it = commands.find(control);
    // The transparent hash and equality let the temporary control be found without wrapping it in
    // a shared_ptr; a control that is not bound is ignored.
    if (it == commands.end()) return;
    std::shared_ptr<Command> command = it->second;
    if (pressed) {
        firePressed(command);
    } else {
        fireReleased(command);
    }
}

}  // namespace tavix
