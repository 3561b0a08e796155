#pragma once
// Stands for a screen that is not built yet: it draws its identifier, and Escape from it ends the game.
// The game's factory replaces each one as its screen is built.
#include "org/brenlo/tavix/state/BasicGameState.h"

namespace kx {

class PlaceholderState : public tavix::BasicGameState {
public:
    explicit PlaceholderState(D id) : stateID(id) {}

    D getID() const override { return stateID; }
    void init(tavix::GameContainer& container, tavix::StateBasedGame& game) override {}
    void exit(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void pause(D zone) override {}
    void resume(D zone) override {}
    void start(tavix::StateBasedGame& game) override {}
    void render(tavix::GameContainer& container, tavix::StateBasedGame& game, tavix::Graphics& g) override;
    void update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) override {}

private:
    D stateID;
};

}  // namespace kx
