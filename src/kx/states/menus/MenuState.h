#pragma once
// The main menu: over the backdrop the title, a welcome line naming the current profile (a button to the
// profile screens), the profile's completion, and play, options, credits and exit. Escape opens the exit
// screen.
#include <memory>
#include <string>

#include "kx/data/enums/D.h"
#include "kx/states/layout/TextButton.h"
#include "kx/states/layout/TextLabel.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/state/BasicGameState.h"

namespace kx {

class MenuState : public tavix::BasicGameState {
public:
    MenuState() = default;

    D getID() const override { return stateID; }
    void init(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    /// The cursor option, then both texts anew.
    void enter(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) override;
    void render(tavix::GameContainer& container, tavix::StateBasedGame& game, tavix::Graphics& g) override;
    /// To the exit screen, without transitions.
    void exit(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void pause(D) override {}
    void resume(D) override {}
    void start(tavix::StateBasedGame&) override {}

    /// The width of the welcome line's box.
    static constexpr int WELCOME_WIDTH = 400;

    /// "welcome", the default profile's name, ", " and "user_change" (profiles exist) or "user_new". Without a
    /// name the comma follows "welcome" directly; a name too wide for the line is cut with an ellipsis.
    std::string getWelcome();
    /// The default profile's completion and "completed", or nothing without one.
    std::string getPercentComplete();

    TextButton& profilesButton() { return *bProfiles; }
    TextButton& levelsButton() { return *bLevels; }
    TextButton& optionsButton() { return *bOptions; }
    TextButton& creditsButton() { return *bCredits; }
    TextButton& exitButton() { return *bExit; }
    const TextLabel& titleLabel() const { return *lTitle; }

private:
    /// Play: the mode choice with a current profile, else the profile list, else a new profile.
    void play(tavix::StateBasedGame& game);
    void profiles(tavix::StateBasedGame& game);

    D stateID = D::MENU;
    std::unique_ptr<TextButton> bOptions, bExit, bLevels, bCredits, bProfiles;
    std::unique_ptr<TextLabel> lTitle;
    std::shared_ptr<tavix::Image> logo;
};

}  // namespace kx
