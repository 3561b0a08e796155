/*
 * Shows a splash picture until the shared Config reports it has finished, then fades to the main
 * menu. init loads the picture and render draws it each frame. update calls Config's init on every
 * frame and hands over once. leave frees the picture only after that hand-over.
 */
#include "kx/states/SplashScreen.h"

#include "kx/data/Config.h"
#include "org/brenlo/tavix/Color.h"
#include "org/brenlo/tavix/state/StateBasedGame.h"
#include "org/brenlo/tavix/state/transition/FadeInTransition.h"
#include "org/brenlo/tavix/state/transition/FadeOutTransition.h"
#include "org/brenlo/tavix/util/Log.h"

namespace kx {

namespace {
// Used for both halves, a 300 ms fade to black and a 300 ms fade back in.
constexpr int FADE_MS = 300;
}

void SplashScreen::init(tavix::GameContainer& container, tavix::StateBasedGame& game) {
    try {
        // On failure the error is logged and splash stays empty, which render and leave both
        // check.
        splash = std::make_shared<tavix::Image>(PICTURE, false, tavix::Image::FILTER_LINEAR);
    } catch (const std::exception& e) {
        tavix::Log::error(e);
        splash.reset();
    }
}

void SplashScreen::leave(tavix::GameContainer&, tavix::StateBasedGame&) {
    // The start enters this screen over itself, which leaves it once before anything is shown.
    if (done && splash) splash->destroy();
}

void SplashScreen::render(tavix::GameContainer& container, tavix::StateBasedGame& game, tavix::Graphics& g) {
    if (splash) splash->draw(0, 0);
}

void SplashScreen::update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) {
    Config::getInstance().init(container, game);
    // done keeps enterState from being asked again on later frames while isFinnished stays set.
    if (Config::isFinnished && !done) {
        done = true;
        const tavix::Color black(0.0f, 0.0f, 0.0f, 1.0f);
        game.enterState(D::MENU, std::make_unique<tavix::FadeOutTransition>(black, FADE_MS),
                        std::make_unique<tavix::FadeInTransition>(black, FADE_MS));
    }
}

}  // namespace kx
