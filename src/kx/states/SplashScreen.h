#pragma once
// The first screen: shows the splash picture while the resource list loads in its first update, then
// hands over to the main menu once.
#include <memory>

#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/state/BasicGameState.h"

namespace kx {

class SplashScreen : public tavix::BasicGameState {
public:
    /// Beside the program, not among the packed resources.
    static constexpr const char* PICTURE = "splash/splash.png";

    SplashScreen() = default;

    D getID() const override { return stateID; }
    /// Loads the picture; when it cannot be read the screen stays blank.
    void init(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void enter(tavix::GameContainer& container, tavix::StateBasedGame& game) override {}
    void exit(tavix::GameContainer& container, tavix::StateBasedGame& game) override {}
    /// Once it has handed over to the menu the screen is never entered again: its picture's pixels go.
    void leave(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void pause(D zone) override {}
    void resume(D zone) override {}
    void start(tavix::StateBasedGame& game) override {}
    void render(tavix::GameContainer& container, tavix::StateBasedGame& game, tavix::Graphics& g) override;
    /// Loads the resources once, then asks for the main menu with the fade pair, once.
    void update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) override;

private:
    D stateID = D::SPLASHSCREEN;
    std::shared_ptr<tavix::Image> splash;
    bool done = false;
};

}  // namespace kx
