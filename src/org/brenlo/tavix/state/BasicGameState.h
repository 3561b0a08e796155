#pragma once
// A game state that ignores input (the listener interfaces' own empty bodies), always takes it, and does
// nothing on enter and leave; concrete states supply the rest.
#include "org/brenlo/tavix/state/GameState.h"

namespace tavix {

class BasicGameState : public GameState {
public:
    void enter(GameContainer& container, StateBasedGame& game) override {}
    bool isAcceptingInput() override { return true; }
    void leave(GameContainer& container, StateBasedGame& game) override {}
    void setInput(Input* input) override {}
};

}  // namespace tavix
