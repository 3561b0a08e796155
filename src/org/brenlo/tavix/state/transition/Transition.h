#pragma once
// The visual effect of one phase of a state change: the leaving transition plays over the old state until it
// completes, then the entering transition over the new one. The state machine updates the running transition
// once per frame, asks isComplete after each update, and has it draw before and after the current state.
#include <memory>

namespace tavix {

class GameContainer;
class GameState;
class Graphics;
class StateBasedGame;

class Transition {
public:
    virtual ~Transition() = default;
    /// Once, when the phase is set up. Leaving: the state being left, then the one being entered.
    /// Entering: the new current state, then the one just left.
    virtual void init(const std::shared_ptr<GameState>& firstState, const std::shared_ptr<GameState>& secondState) = 0;
    virtual bool isComplete() const = 0;
    /// After the current state has been drawn.
    virtual void postRender(StateBasedGame& game, GameContainer& container, Graphics& g) = 0;
    /// Before the current state is drawn.
    virtual void preRender(StateBasedGame& game, GameContainer& container, Graphics& g) = 0;
    virtual void update(StateBasedGame& game, GameContainer& container, int delta) = 0;
};

}  // namespace tavix
