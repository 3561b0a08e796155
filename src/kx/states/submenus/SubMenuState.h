#pragma once
// The mode choice between the main menu and the world map: story, endurance and puzzle as large buttons,
// each locked until the current profile has opened it. Entering opens the story mode for the profile, so a
// new player is told of it at once.
#include <memory>

#include "kx/data/enums/D.h"
#include "kx/data/persist/profiles/Profile.h"
#include "kx/states/layout/GameButton.h"
#include "kx/states/layout/TextButton.h"
#include "kx/states/layout/TextLabel.h"
#include "org/brenlo/tavix/state/BasicGameState.h"

namespace kx {

class SubMenuState : public tavix::BasicGameState {
public:
    D getID() const override { return stateID; }
    /// The titles, the descriptions and "menu".
    void init(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    /// The cursor option, the current profile, the story mode opened, the mode buttons rebuilt with their
    /// locks, and the first queued message raised as a box.
    void enter(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) override;
    void render(tavix::GameContainer& container, tavix::StateBasedGame& game, tavix::Graphics& g) override;
    /// Back to the main menu, also with a box up: the box goes, its message stays queued for the next entry.
    void exit(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void pause(D) override {}
    void resume(D) override {}
    void start(tavix::StateBasedGame&) override {}

    const GameButton& puzzleButton() const { return *bPuzzle; }
    const GameButton& match3Button() const { return *bMatch3; }
    const GameButton& endurButton() const { return *bEndur; }

private:
    /// With no box up and no move running: the mode, then the world map.
    void choose(tavix::StateBasedGame& game, D mode);

    D stateID = D::SUBMENU;
    std::shared_ptr<Profile> prf;
    std::unique_ptr<TextButton> bMenu;
    std::unique_ptr<TextLabel> lMatch3, lMatch3Txt, lPuzzle, lPuzzleTxt, lEndur, lEndurTxt;
    std::unique_ptr<GameButton> bMatch3, bPuzzle, bEndur;
};

}  // namespace kx
