#pragma once
// Lets code think in commands: controls are bound to commands, and the input handler's events for
// those controls become controlPressed/controlReleased calls, with per command whether one of its
// controls is down and whether it was pressed since last asked.
#include <memory>
#include <unordered_map>
#include <vector>

#include "org/brenlo/tavix/command/Command.h"
#include "org/brenlo/tavix/command/Control.h"
#include "org/brenlo/tavix/command/InputProviderListener.h"

namespace tavix {

class Input;

class InputProvider {
public:
    /// Registers its own listener with the input handler: key and mouse events from the next poll on.
    explicit InputProvider(Input& input);
    /// The listener stops at once and leaves the handler's lists at its next poll.
    virtual ~InputProvider();
    InputProvider(const InputProvider&) = delete;
    InputProvider& operator=(const InputProvider&) = delete;

    virtual void addListener(std::shared_ptr<InputProviderListener> listener);
    /// Replaces an earlier binding of an equal control.
    virtual void bindCommand(std::shared_ptr<Control> control, std::shared_ptr<Command> command);
    /// Unbinds the controls bound to this very command object.
    virtual void clearCommand(const std::shared_ptr<Command>& command);
    virtual void firePressed(const std::shared_ptr<Command>& command);
    virtual void fireReleased(const std::shared_ptr<Command>& command);
    /// The controls bound to this very object (not to an equal one).
    virtual std::vector<std::shared_ptr<Control>> getControlsFor(const std::shared_ptr<Command>& command);
    /// The bound commands, each once by equality.
    virtual std::vector<std::shared_ptr<Command>> getUniqueCommands();
    virtual bool isActive() { return active; }
    /// False for a command that no control is bound to.
    virtual bool isCommandControlDown(const std::shared_ptr<Command>& command);
    /// True once per press; false for a command that no control is bound to.
    virtual bool isCommandControlPressed(const std::shared_ptr<Command>& command);
    virtual void removeListener(const std::shared_ptr<InputProviderListener>& listener);
    /// Inactive, listeners are not called; the down and pressed flags still follow the input.
    virtual void setActive(bool on) { active = on; }
    virtual void unbindCommand(const std::shared_ptr<Control>& control);

    /// Looks up the control of an input event and fires its command, if any.
    void controlEvent(const Control& control, bool pressed);

    class CommandState {
    public:
        bool isDown() const { return down; }
        /// Reading clears it.
        bool isPressed() {
            bool was = pressed;
            pressed = false;
            return was;
        }

    private:
        friend class InputProvider;
        bool down = false;
        bool pressed = false;
    };

private:
    class InputListenerImpl;

    // Transparent, so an event's control is looked up without being copied.
    struct ControlHash {
        using is_transparent = void;
        std::size_t operator()(const Control& c) const { return c.hashCode(); }
        std::size_t operator()(const std::shared_ptr<Control>& c) const { return c->hashCode(); }
    };
    struct ControlEq {
        using is_transparent = void;
        static const Control& of(const Control& c) { return c; }
        static const Control& of(const std::shared_ptr<Control>& c) { return *c; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return of(a).equals(of(b));
        }
    };
    struct CommandHash {
        std::size_t operator()(const std::shared_ptr<Command>& c) const { return c->hashCode(); }
    };
    struct CommandEq {
        bool operator()(const std::shared_ptr<Command>& a, const std::shared_ptr<Command>& b) const {
            return a->equals(*b);
        }
    };

    CommandState* getState(const std::shared_ptr<Command>& command);

    std::unordered_map<std::shared_ptr<Control>, std::shared_ptr<Command>, ControlHash, ControlEq> commands;
    std::vector<std::shared_ptr<InputProviderListener>> listeners;
    std::unordered_map<std::shared_ptr<Command>, CommandState, CommandHash, CommandEq> commandState;
    bool active = true;
    std::shared_ptr<InputListenerImpl> listener;
};

}  // namespace tavix
