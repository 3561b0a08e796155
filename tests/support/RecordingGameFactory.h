#pragma once
// Stands in for the game's factory in Config's tests: notes every badge, facade, backdrop and state that
// loading asks for. It makes real badges, no facade, no backdrop, and states that count their init.
#include <memory>
#include <string>
#include <vector>

#include "kx/data/GameFactory.h"
#include "kx/states/layout/Achievement.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/state/BasicGameState.h"

namespace kxtest {

/// A state that counts its init.
class CountingState : public tavix::BasicGameState {
public:
    explicit CountingState(kx::D id) : id(id) {}
    kx::D getID() const override { return id; }
    void init(tavix::GameContainer&, tavix::StateBasedGame&) override { inits++; }
    void exit(tavix::GameContainer&, tavix::StateBasedGame&) override {}
    void pause(kx::D) override {}
    void resume(kx::D) override {}
    void start(tavix::StateBasedGame&) override {}
    void render(tavix::GameContainer&, tavix::StateBasedGame&, tavix::Graphics&) override {}
    void update(tavix::GameContainer&, tavix::StateBasedGame&, int) override {}
    kx::D id;
    int inits = 0;
};

class RecordingGameFactory : public kx::GameFactory {
public:
    struct Badge {
        std::shared_ptr<tavix::Image> image;
        std::string textId;
        int x = 0;
        int y = 0;
    };
    std::shared_ptr<kx::Achievement> makeAchievement(std::shared_ptr<tavix::Image> image, const std::string& textId,
                                                     int x, int y) override {
        badges.push_back({image, textId, x, y});
        return std::make_shared<kx::Achievement>(std::move(image), textId, x, y);
    }
    std::shared_ptr<kx::Effects> makeEffects() override {
        calls.push_back("effects");
        return nullptr;
    }
    void initMenuBackdrop() override { calls.push_back("backdrop"); }
    std::shared_ptr<tavix::GameState> makeState(kx::D id) override {
        calls.push_back("state " + id.name());
        auto state = std::make_shared<CountingState>(id);
        states.push_back(state);
        return state;
    }

    std::vector<Badge> badges;
    std::vector<std::string> calls;
    std::vector<std::shared_ptr<CountingState>> states;
};

}  // namespace kxtest
