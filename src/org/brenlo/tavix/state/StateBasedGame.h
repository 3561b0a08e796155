#pragma once
// The game as a set of screens keyed by constants of the game enumeration, exactly one of them current.
// A change runs in two phases, a leaving and an entering transition; while either runs, the states get no
// update and no input, and a further change request is dropped. Also holds the key flags the game reads.
#include <memory>
#include <string>
#include <unordered_map>

#include "org/brenlo/tavix/Game.h"
#include "org/brenlo/tavix/InputListener.h"
#include "org/brenlo/tavix/state/GameState.h"
#include "org/brenlo/tavix/state/GameStateId.h"
#include "org/brenlo/tavix/state/StateHooks.h"
#include "org/brenlo/tavix/state/transition/Transition.h"

namespace tavix {

class StateBasedGame : public Game, public InputListener {
public:
    explicit StateBasedGame(std::string title);
    // ZONE refers into this object's own level.
    StateBasedGame(const StateBasedGame&) = delete;
    StateBasedGame& operator=(const StateBasedGame&) = delete;

    /// Registers the state under its id, replacing one with the same id. The first state added becomes
    /// current at once, without enter.
    virtual void addState(std::shared_ptr<GameState> state);
    bool closeRequested() override { return true; }
    /// A change with two empty transitions.
    virtual void enterState(kx::D id);
    /// Requests a change to the state id; nothing else happens until the next update. Dropped silently while
    /// another change runs. An absent transition is an empty one. Fails with "No game state registered with
    /// the ID: " and the constant's name, leaving the machine as it was.
    virtual void enterState(kx::D id, std::unique_ptr<Transition> leave, std::unique_ptr<Transition> enter);
    /// The container given to init; null before.
    virtual GameContainer* getContainer() { return container; }
    virtual std::shared_ptr<GameState> getCurrentState() { return currentState; }
    virtual kx::D getCurrentStateID() { return currentState->getID(); }
    /// The registered state, or null.
    virtual std::shared_ptr<GameState> getState(kx::D id);
    /// The state pauseState recorded to return to; NULL when none is pending.
    kx::D getPauseId() const { return pauseId; }
    virtual int getStateCount() { return static_cast<int>(states.size()); }
    std::string getTitle() override { return title; }
    /// Adds the game's states; called first by init.
    virtual void initStatesList(GameContainer& container) = 0;
    /// Loads a level or returns to a map screen; the game supplies it.
    virtual void loadLevel(kx::D id, bool edit) = 0;
    /// Records returnId to be resumed rather than entered when next made current, then requests the change
    /// (the record is replaced even when the request is dropped because another change runs).
    virtual void pauseState(kx::D returnId, kx::D id, std::unique_ptr<Transition> leave, std::unique_ptr<Transition> enter);
    virtual void postRenderState(GameContainer& container, Graphics& g) {}
    virtual void preRenderState(GameContainer& container, Graphics& g) {}
    /// Plays the current zone's music when a zone is set, then changes back to the state pauseState recorded.
    virtual void resumeState(std::unique_ptr<Transition> leave, std::unique_ptr<Transition> enter);

    void init(GameContainer& container) final;
    void render(GameContainer& container, Graphics& g) final;
    void update(GameContainer& container, int delta) final;
    /// A leaving or an entering transition is set.
    bool transitioning() const { return leaveTransition || enterTransition; }

    /// Installs what the machine asks of the game (current message box, music); none means neither exists.
    void setHooks(std::shared_ptr<StateHooks> gameHooks) { hooks = std::move(gameHooks); }

    // Input reaches the current state only while no transition runs.
    void controllerButtonPressed(int controller, int button) override;
    void controllerButtonReleased(int controller, int button) override;
    void controllerDownPressed(int controller) override;
    void controllerDownReleased(int controller) override;
    void controllerLeftPressed(int controller) override;
    void controllerLeftReleased(int controller) override;
    void controllerRightPressed(int controller) override;
    void controllerRightReleased(int controller) override;
    void controllerUpPressed(int controller) override;
    void controllerUpReleased(int controller) override;
    void inputEnded() override {}
    void inputStarted() override {}
    bool isAcceptingInput() override;
    /// Escape sets exit; without a current message box P or Pause sets paused and R sets reload unless a
    /// pause is pending. Then the current state's keyPressed.
    void keyPressed(int key, char16_t c) override;
    void keyReleased(int key, char16_t c) override;
    void mouseClicked(int button, int x, int y, int clickCount) override;
    void mouseDragged(int oldx, int oldy, int newx, int newy) override;
    void mouseMoved(int oldx, int oldy, int newx, int newy) override;
    void mousePressed(int button, int x, int y) override;
    void mouseReleased(int button, int x, int y) override;
    void mouseWheelMoved(int change) override;
    void setInput(Input* input) override {}

    /// Escape was pressed; turned into the current state's exit after its update.
    bool exit = false;
    /// P or Pause was pressed; turned into the current state's pause after its update.
    bool paused = false;
    /// Set by loadLevel; read by the loading screen.
    bool edit = false;
    /// R was pressed; the play modes read it and loadLevel clears it.
    bool reload = false;
    /// The level being played, written by loadLevel.
    kx::LevelDescriptor level;
    /// The current zone, D::NULL_ until the player opens one: the level's own zone under the name the
    /// screens use, so the world map and the level loader share one value.
    kx::D& ZONE = level.ZONE;

private:
    Transition* runningTransition() const { return leaveTransition ? leaveTransition.get() : enterTransition.get(); }

    std::unordered_map<kx::D, std::shared_ptr<GameState>> states;
    std::shared_ptr<GameState> currentState;
    std::shared_ptr<GameState> nextState;
    std::unique_ptr<Transition> enterTransition;
    std::unique_ptr<Transition> leaveTransition;
    GameContainer* container = nullptr;
    kx::D pauseId = kx::D::NULL_;
    std::string title;
    std::shared_ptr<StateHooks> hooks;
    /// enter or resume has run in the current entering phase.
    bool refreshed = false;
    /// A change has been accepted and has not finished.
    bool clicked = false;
};

}  // namespace tavix
