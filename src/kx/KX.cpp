#include "kx/KX.h"

#include "kx/KXFactory.h"
#include "kx/data/Config.h"
#include "kx/data/Dictionary.h"
#include "kx/states/SplashScreen.h"
#include "kx/states/menus/GMenuContext.h"
#include "kx/states/messages/MessageBoxes.h"
#include "org/brenlo/tavix/AngelCodeFont.h"
#include "org/brenlo/tavix/Color.h"
#include "org/brenlo/tavix/openal/SoundStore.h"
#include "org/brenlo/tavix/particles/ParticleSystem.h"
#include "org/brenlo/tavix/state/transition/FadeInTransition.h"
#include "org/brenlo/tavix/state/transition/TransitionHooks.h"
#include "org/brenlo/tavix/util/Log.h"
#include "org/brenlo/tavix/util/SystemProperties.h"

namespace kx {

namespace {

constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;
constexpr int FPS = 60;
constexpr int SPLASH_FADE_MS = 300;

class KXStateHooks : public tavix::StateHooks {
public:
    bool isMessageCurrent() override { return Config::curMsg != nullptr; }
    void playMusic(const std::string& id) override { Config::getInstance().playMusic(id); }
};

class KXTransitionHooks : public tavix::TransitionHooks {
public:
    std::shared_ptr<tavix::Image> getPackedSprite(const std::string& sheet, const std::string& sprite) override {
        if (!Config::spritesheets.contains(sheet)) return nullptr;
        return Config::getInstance().getImage(sheet, sprite);
    }
    std::shared_ptr<tavix::Font> getFont(const std::string& id) override { return Config::getInstance().getFont(id); }
    std::string getText(const std::string& key) override { return Dictionary::getInstance().get(key).value_or(""); }
    D getLevel(tavix::StateBasedGame& game) override { return game.level.LEVEL; }
    void setDrawFront(bool on) override { GMenuContext::getInstance().drawFront = on; }
};

// Particle sprites come from the registry's particle atlas once it is loaded.
std::shared_ptr<tavix::Image> particleSprite(const std::string& name) {
    if (!Config::spritesheets.contains("PARTICLES")) return nullptr;
    return Config::getInstance().getParticle(name);
}

std::string dictionaryTitle() { return Dictionary::getInstance().get("title").value_or(""); }

}  // namespace

KX::KX() : StateBasedGame(dictionaryTitle()) {
    setHooks(std::make_shared<KXStateHooks>());
    tavix::TransitionHooks::install(std::make_shared<KXTransitionHooks>());
    tavix::ParticleSystem::setImageProvider(particleSprite);
    Config::setGameFactory(std::make_shared<KXFactory>());
    Config::setMessageBoxFactory(std::make_shared<MessageBoxes>());
    Config::getInstance().loadOptions();
    addState(std::make_shared<SplashScreen>());
    enterState(D::SPLASHSCREEN,
               std::make_unique<tavix::FadeInTransition>(tavix::Color(0.0f, 0.0f, 0.0f, 1.0f), SPLASH_FADE_MS),
               nullptr);
}

int KX::main(int argc, char** argv) {
    tavix::SystemProperties::parseArgs(argc, argv);
    tavix::Log::checkVerboseLogSetting();
    try {
        auto game = std::make_shared<KX>();
        app = std::make_unique<tavix::AppGameContainer>(game);
        configure(*app);
        app->start();
    } catch (const std::exception& e) {
        tavix::Log::error(e);
        return 1;
    }
    return 0;
}

void KX::configure(tavix::AppGameContainer& container) {
    container.setDisplayMode(WIDTH, HEIGHT, !(Config::options && Config::options->getOptions().windowMode));
    container.setTargetFrameRate(FPS);
    container.setUpdateOnlyWhenVisible(false);
    container.setAlwaysRender(true);
    container.setSmoothDeltas(true);
    container.setVSync(false);
    container.setShowFPS(false);
    container.setVerbose(false);
    container.setIcon(ICON);
}

bool KX::closeRequested() {
    tavix::SoundStore::get().setMusicOn(false);
    tavix::SoundStore::get().setSoundsOn(false);
    return true;
}

void KX::loadLevel(D id, bool edit) { tavix::Log::warn("No level loader yet; stays on the current screen: " + id.name()); }

}  // namespace kx
