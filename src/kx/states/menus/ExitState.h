#pragma once
// Asks whether to quit. "ok" fades out to the quit screen; cancel and Escape fade back to the main menu.
#include <memory>

#include "kx/data/enums/D.h"
#include "kx/states/menus/Question.h"
#include "org/brenlo/tavix/state/BasicGameState.h"

namespace kx {

class ExitState : public tavix::BasicGameState {
public:
    D getID() const override { return stateID; }
    void init(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    /// The cursor option.
    void enter(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) override;
    void render(tavix::GameContainer& container, tavix::StateBasedGame& game, tavix::Graphics& g) override;
    /// Back to the main menu with fades; cancel does the same.
    void exit(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void pause(D) override {}
    void resume(D) override {}
    void start(tavix::StateBasedGame&) override {}

private:
    D stateID = D::EXIT;
    Question box;
};

/// Ends the program: the system's cursor on entry, and its first draw stops the container. It draws
/// nothing, so the screen stays as black as the fade left it.
class QuitState : public tavix::BasicGameState {
public:
    D getID() const override { return stateID; }
    void init(tavix::GameContainer&, tavix::StateBasedGame&) override {}
    void enter(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void update(tavix::GameContainer&, tavix::StateBasedGame&, int) override {}
    void render(tavix::GameContainer& container, tavix::StateBasedGame& game, tavix::Graphics& g) override;
    void exit(tavix::GameContainer&, tavix::StateBasedGame&) override {}
    void pause(D) override {}
    void resume(D) override {}
    void start(tavix::StateBasedGame&) override {}

private:
    D stateID = D::QUIT;
};

}  // namespace kx
