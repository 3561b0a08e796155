#pragma once
// What a transition needs around it in tests: a game, a container of a chosen size over the fake platform,
// screens that fill themselves with a colour, and hooks standing in for the game's registry.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "org/brenlo/tavix/AppGameContainer.h"
#include "org/brenlo/tavix/Color.h"
#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/Graphics.h"
#include "org/brenlo/tavix/state/BasicGameState.h"
#include "org/brenlo/tavix/state/StateBasedGame.h"
#include "org/brenlo/tavix/state/transition/TransitionHooks.h"
#include "support/FakeClock.h"
#include "support/FakePlatform.h"
#include "support/RecordingBackEnd.h"

namespace kxtest {

/// A game with no states of its own.
class BareGame : public tavix::StateBasedGame {
public:
    BareGame() : StateBasedGame("Transitions") {}
    void initStatesList(tavix::GameContainer&) override {}
    void loadLevel(kx::D, bool) override {}
};

/// A screen that counts its renders and, when given a colour, fills the container with it.
class FillState : public tavix::BasicGameState {
public:
    explicit FillState(std::optional<tavix::Color> color = std::nullopt) : color(color) {}
    void exit(tavix::GameContainer&, tavix::StateBasedGame&) override {}
    kx::D getID() const override { return kx::D::MENU; }
    void init(tavix::GameContainer&, tavix::StateBasedGame&) override {}
    void pause(kx::D) override {}
    void render(tavix::GameContainer& container, tavix::StateBasedGame&, tavix::Graphics& g) override {
        renders++;
        if (!color) return;
        g.setColor(*color);
        g.fillRect(0, 0, static_cast<float>(container.getWidth()), static_cast<float>(container.getHeight()));
    }
    void resume(kx::D) override {}
    void start(tavix::StateBasedGame&) override {}
    void update(tavix::GameContainer&, tavix::StateBasedGame&, int) override {}

    std::optional<tavix::Color> color;
    int renders = 0;
};

/// A windowed container of the given size with a game.
class TransitionStage {
public:
    explicit TransitionStage(int width = 1024, int height = 768)
        : container(game, width, height, false, platform, std::make_shared<FakeClock>(),
                    std::make_shared<RecordingBackEnd>(calls)) {}

    std::vector<std::string> calls;
    std::shared_ptr<FakePlatform> platform = std::make_shared<FakePlatform>();
    std::shared_ptr<BareGame> game = std::make_shared<BareGame>();
    tavix::AppGameContainer container;
};

/// Answers from fixed tables, remembers the front-layer switch, and is installed while it lives.
class StubTransitionHooks : public tavix::TransitionHooks {
public:
    std::shared_ptr<tavix::Image> getPackedSprite(const std::string& sheet, const std::string& sprite) override {
        requested.push_back(sheet + "/" + sprite);
        return sprite == "BLOCK_LEFT" ? left : sprite == "BLOCK_RIGHT" ? right : nullptr;
    }
    std::shared_ptr<tavix::Font> getFont(const std::string& id) override {
        requested.push_back(id);
        return id == "fW70" ? titleFont : id == "fW30" ? levelFont : nullptr;
    }
    std::string getText(const std::string& key) override {
        requested.push_back(key);
        return "text of " + key;
    }
    kx::D getLevel(tavix::StateBasedGame&) override { return level; }
    void setDrawFront(bool on) override { drawFront.push_back(on); }

    std::shared_ptr<tavix::Image> left, right;
    std::shared_ptr<tavix::Font> titleFont, levelFont;
    kx::D level = kx::D::LEVEL0;
    std::vector<std::string> requested;
    /// Every value the switch was given, in order.
    std::vector<bool> drawFront;
};

/// Installs hooks for one test.
class ScopedTransitionHooks {
public:
    explicit ScopedTransitionHooks(std::shared_ptr<tavix::TransitionHooks> hooks) {
        tavix::TransitionHooks::install(std::move(hooks));
    }
    ~ScopedTransitionHooks() { tavix::TransitionHooks::install(nullptr); }
    ScopedTransitionHooks(const ScopedTransitionHooks&) = delete;
    ScopedTransitionHooks& operator=(const ScopedTransitionHooks&) = delete;
};

}  // namespace kxtest
