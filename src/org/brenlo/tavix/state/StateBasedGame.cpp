/*
 * Runs the game's screens as a state machine keyed by kx::D: addState registers them, and
 * enterState, pauseState and resumeState start a change that update carries out in two phases, a
 * leave transition and then an enter transition. While a change runs, clicked blocks further
 * requests and transitioning() keeps input away from the states. Escape, P/Pause and R only set
 * flags in keyPressed; update acts on the first two after the current state's own update. pauseId
 * records the state that resumeState returns to, and refreshed makes the entering step happen once
 * per change. init must run before update and render, since it sets the container, inits every
 * state and enters the current one.
 */
#include "org/brenlo/tavix/state/StateBasedGame.h"

#include <stdexcept>

#include "org/brenlo/tavix/Input.h"
#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/state/BasicGameState.h"
#include "org/brenlo/tavix/state/transition/EmptyTransition.h"

namespace tavix {

namespace {

// Current from construction until the first state is added.
class PlaceholderState : public BasicGameState {
public:
    void exit(GameContainer& container, StateBasedGame& game) override {}
    // NULL_ is the id addState checks to tell that no real state has been added yet.
    kx::D getID() const override { return kx::D::NULL_; }
    void init(GameContainer& container, StateBasedGame& game) override {}
    void pause(kx::D zone) override {}
    void render(GameContainer& container, StateBasedGame& game, Graphics& g) override {}
    void resume(kx::D zone) override {}
    void start(StateBasedGame& game) override {}
    void update(GameContainer& container, StateBasedGame& game, int delta) override {}
};

}  // namespace

// With the placeholder as the starting state, currentState is never null, so update, render and
// input can call it before any state is added.
StateBasedGame::StateBasedGame(std::string title) : currentState(std::make_shared<PlaceholderState>()), title(std::move(title)) {}

void StateBasedGame::addState(std::shared_ptr<GameState> state) {
    kx::D id = state->getID();
    // Adding the same id again replaces the earlier state in the map. Only the first state added
    // becomes current, because only the placeholder reports NULL_.
    states.insert_or_assign(id, state);
    if (currentState->getID() == kx::D::NULL_) currentState = std::move(state);
}

std::shared_ptr<GameState> StateBasedGame::getState(kx::D id) {
    auto found = states.find(id);
    // An unknown id gives null rather than an exception; enterState is where that becomes an
    // error.
    return found == states.end() ? nullptr : found->second;
}

void StateBasedGame::enterState(kx::D id) { enterState(id, nullptr, nullptr); }

void StateBasedGame::enterState(kx::D id, std::unique_ptr<Transition> leave, std::unique_ptr<Transition> enter) {
    // clicked stays set until the enter transition completes, so a request made during a change is
    // dropped without a word; a double-click on a button starts only one change.
    if (clicked) return;
    // Checked before any field changes, so a caller that catches the failure still has a working machine.
    std::shared_ptr<GameState> target = getState(id);
    if (!target) throw std::runtime_error("No game state registered with the ID: " + id.name());
    clicked = true;
    // An Escape or P from before the change belongs to the state being left, not to the next one.
    exit = false;
    paused = false;
    // A missing transition becomes an EmptyTransition, so update always passes through both
    // phases. The leave transition is initialised with (current, next) here; the enter transition
    // is initialised later with (new current, previous).
    leaveTransition = leave ? std::move(leave) : std::make_unique<EmptyTransition>();
    enterTransition = enter ? std::move(enter) : std::make_unique<EmptyTransition>();
    nextState = std::move(target);
    leaveTransition->init(currentState, nextState);
}

void StateBasedGame::pauseState(kx::D returnId, kx::D id, std::unique_ptr<Transition> leave, std::unique_ptr<Transition> enter) {
    kx::D previous = pauseId;
    pauseId = returnId;
    // If enterState throws, the earlier return state is put back, so a failed call leaves pauseId
    // as it was.
    try {
        enterState(id, std::move(leave), std::move(enter));
    } catch (...) {
        pauseId = previous;
        throw;
    }
}

void StateBasedGame::resumeState(std::unique_ptr<Transition> leave, std::unique_ptr<Transition> enter) {
    // The zone's music is restarted only when a zone is set and hooks exist.
    if (ZONE != kx::D::NULL_ && hooks) {
        try {
            hooks->playMusic(ZONE.name());
        } catch (const TavixException&) {
            // Missing zone music must not keep the player in the paused screen.
        }
    }
    enterState(pauseId, std::move(leave), std::move(enter));
}

void StateBasedGame::init(GameContainer& gameContainer) {
    container = &gameContainer;
    initStatesList(gameContainer);
    // Every state is initialised before the current one is entered, so a state's enter can rely on
    // the others being initialised.
    for (auto& [id, state] : states) state->init(gameContainer, *this);
    currentState->enter(gameContainer, *this);
}

void StateBasedGame::update(GameContainer& gameContainer, int delta) {
    if (leaveTransition) {
        leaveTransition->update(*this, gameContainer, delta);
        // Until the leave transition completes, update returns here and the current state is not
        // updated.
        if (!leaveTransition->isComplete()) return;
        currentState->leave(gameContainer, *this);
        if (hooks) hooks->stateLeft();
        std::shared_ptr<GameState> previous = std::move(currentState);
        currentState = std::move(nextState);
        nextState.reset();
        leaveTransition.reset();
        if (enterTransition) {
            enterTransition->init(currentState, previous);
        } else {
            currentState->enter(gameContainer, *this);
        }
    }
    if (enterTransition) {
        // refreshed makes the entering step run once, on the first frame of the enter phase. If
        // the new current state is the recorded pauseId, it gets resume(ZONE) instead of enter,
        // and pauseId is cleared so a later plain entry calls enter.
        if (!refreshed) {
            if (currentState->getID() == pauseId) {
                currentState->resume(ZONE);
                pauseId = kx::D::NULL_;
            } else {
                currentState->enter(gameContainer, *this);
            }
            refreshed = true;
        }
        enterTransition->update(*this, gameContainer, delta);
        if (!enterTransition->isComplete()) return;
        enterTransition.reset();
        refreshed = false;
        // This is the only place clicked is cleared, which makes new state changes possible again.
        clicked = false;
    }
    // On the frame the enter transition completes, the state is already updated, along with its
    // exit or pause.
    currentState->update(gameContainer, *this, delta);
    // One of the two per frame: a pending pause waits while an exit is handled.
    if (exit) {
        exit = false;
        currentState->exit(gameContainer, *this);
    } else if (paused) {
        paused = false;
        currentState->pause(ZONE);
    }
}

void StateBasedGame::render(GameContainer& gameContainer, Graphics& g) {
    preRenderState(gameContainer, g);
    if (Transition* running = runningTransition()) running->preRender(*this, gameContainer, g);
    currentState->render(gameContainer, *this, g);
    // Asked again: buttons act while their state draws, so the render may just have started a change.
    if (Transition* running = runningTransition()) running->postRender(*this, gameContainer, g);
    postRenderState(gameContainer, g);
}

// Input is refused during any transition, whatever the current state would say.
bool StateBasedGame::isAcceptingInput() { return !transitioning() && currentState->isAcceptingInput(); }

void StateBasedGame::keyPressed(int key, char16_t c) {
    if (transitioning()) return;
    // Escape counts even while a message is current; P, Pause and R are ignored then. R does
    // nothing while a pause is still waiting.
    if (key == Input::KEY_ESCAPE) exit = true;
    if (!(hooks && hooks->isMessageCurrent())) {
        if (key == Input::KEY_P || key == Input::KEY_PAUSE) paused = true;
        if (key == Input::KEY_R && !paused) reload = true;
    }
    // The key still reaches the current state after the flags are set; update acts on the flags
    // only after that state's update.
    currentState->keyPressed(key, c);
}

// The rest of the input goes to the current state unchanged, unless a transition runs.
void StateBasedGame::keyReleased(int key, char16_t c) {
    if (!transitioning()) currentState->keyReleased(key, c);
}

void StateBasedGame::mouseClicked(int button, int x, int y, int clickCount) {
    if (!transitioning()) currentState->mouseClicked(button, x, y, clickCount);
}

void StateBasedGame::mouseDragged(int oldx, int oldy, int newx, int newy) {
    if (!transitioning()) currentState->mouseDragged(oldx, oldy, newx, newy);
}

void StateBasedGame::mouseMoved(int oldx, int oldy, int newx, int newy) {
    if (!transitioning()) currentState->mouseMoved(oldx, oldy, newx, newy);
}

void StateBasedGame::mousePressed(int button, int x, int y) {
    if (!transitioning()) currentState->mousePressed(button, x, y);
}

void StateBasedGame::mouseReleased(int button, int x, int y) {
    if (!transitioning()) currentState->mouseReleased(button, x, y);
}

void StateBasedGame::mouseWheelMoved(int change) {
    if (!transitioning()) currentState->mouseWheelMoved(change);
}

void StateBasedGame::controllerButtonPressed(int controller, int button) {
    if (!transitioning()) currentState->controllerButtonPressed(controller, button);
}

void StateBasedGame::controllerButtonReleased(int controller, int button) {
    if (!transitioning()) currentState->controllerButtonReleased(controller, button);
}

void StateBasedGame::controllerDownPressed(int controller) {
    if (!transitioning()) currentState->controllerDownPressed(controller);
}

void StateBasedGame::controllerDownReleased(int controller) {
    if (!transitioning()) currentState->controllerDownReleased(controller);
}

void StateBasedGame::controllerLeftPressed(int controller) {
    if (!transitioning()) currentState->controllerLeftPressed(controller);
}

void StateBasedGame::controllerLeftReleased(int controller) {
    if (!transitioning()) currentState->controllerLeftReleased(controller);
}

void StateBasedGame::controllerRightPressed(int controller) {
    if (!transitioning()) currentState->controllerRightPressed(controller);
}

void StateBasedGame::controllerRightReleased(int controller) {
    if (!transitioning()) currentState->controllerRightReleased(controller);
}

void StateBasedGame::controllerUpPressed(int controller) {
    if (!transitioning()) currentState->controllerUpPressed(controller);
}

void StateBasedGame::controllerUpReleased(int controller) {
    if (!transitioning()) currentState->controllerUpReleased(controller);
}


}  // namespace tavix
