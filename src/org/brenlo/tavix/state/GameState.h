#pragma once
// One screen of the state machine, keyed by a constant of the game enumeration. It receives input only while
// it is current and no transition runs.
#include "org/brenlo/tavix/InputListener.h"
#include "org/brenlo/tavix/state/GameStateId.h"

namespace tavix {

class GameContainer;
class Graphics;
class StateBasedGame;

class GameState : public InputListener {
public:
    /// When the state becomes current (first step of the entering phase).
    virtual void enter(GameContainer& container, StateBasedGame& game) = 0;
    /// The state's back action: after its update when Escape was pressed.
    virtual void exit(GameContainer& container, StateBasedGame& game) = 0;
    virtual kx::D getID() const = 0;
    /// Once, from the game's init or when the game adds the state later.
    virtual void init(GameContainer& container, StateBasedGame& game) = 0;
    /// When the leaving transition away from this state completes.
    virtual void leave(GameContainer& container, StateBasedGame& game) = 0;
    /// After its update when P or Pause was pressed; zone is the current zone (D::NULL_ when none).
    virtual void pause(kx::D zone) = 0;
    virtual void render(GameContainer& container, StateBasedGame& game, Graphics& g) = 0;
    /// Instead of enter when the state is the one a pauseState recorded.
    virtual void resume(kx::D zone) = 0;
    /// For the game's own use; the state machine never calls it.
    virtual void start(StateBasedGame& game) = 0;
    /// Every frame while current and no transition holds the update back.
    virtual void update(GameContainer& container, StateBasedGame& game, int delta) = 0;
};

}  // namespace tavix
