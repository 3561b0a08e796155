// The game's entry point. Until the game object exists this runs an empty game in a 1024 by 768
// window: every frame is cleared to black; Escape or closing the window ends it.
#include <memory>

#include "org/brenlo/tavix/AppGameContainer.h"
#include "org/brenlo/tavix/Game.h"
#include "org/brenlo/tavix/Input.h"
#include "org/brenlo/tavix/InputAdapter.h"
#include "org/brenlo/tavix/util/Log.h"
#include "org/brenlo/tavix/util/SystemProperties.h"

namespace {
class EmptyGame : public tavix::Game, public tavix::InputAdapter {
public:
    bool closeRequested() override { return true; }
    std::string getTitle() override { return "Ember&Frost"; }
    void init(tavix::GameContainer& c) override { container = &c; }
    void update(tavix::GameContainer&, int) override {}
    void render(tavix::GameContainer&, tavix::Graphics&) override {}
    void keyPressed(int key, char16_t) override {
        if (key == tavix::Input::KEY_ESCAPE && container) container->exit();
    }

private:
    tavix::GameContainer* container = nullptr;
};
}  // namespace

int main(int argc, char** argv) {
    tavix::SystemProperties::parseArgs(argc, argv);
    tavix::Log::checkVerboseLogSetting();
    try {
        tavix::AppGameContainer container(std::make_shared<EmptyGame>(), 1024, 768, false);
        container.setTargetFrameRate(60);
        container.setShowFPS(false);
        container.setAlwaysRender(true);
        container.setUpdateOnlyWhenVisible(false);
        container.setVerbose(false);
        container.start();
    } catch (const std::exception& e) {
        tavix::Log::error(e);
        return 1;
    }
    return 0;
}
