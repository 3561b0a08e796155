#pragma once
// The credits text under its title, and "ok" back to the main menu. The cursor is left as it was.
#include <memory>

#include "kx/data/enums/D.h"
#include "kx/states/layout/TextButton.h"
#include "kx/states/layout/TextLabel.h"
#include "org/brenlo/tavix/state/BasicGameState.h"

namespace kx {

class CreditsState : public tavix::BasicGameState {
public:
    D getID() const override { return stateID; }
    void init(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) override;
    void render(tavix::GameContainer& container, tavix::StateBasedGame& game, tavix::Graphics& g) override;
    /// Back to the main menu; "ok" does the same.
    void exit(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void pause(D) override {}
    void resume(D) override {}
    void start(tavix::StateBasedGame&) override {}

    const TextLabel& creditsLabel() const { return *lCredits; }

private:
    D stateID = D::CREDITS;
    std::unique_ptr<TextButton> bOk;
    std::unique_ptr<TextLabel> lTitle, lCredits;
};

}  // namespace kx
