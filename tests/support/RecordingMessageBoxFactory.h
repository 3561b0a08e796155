/*
 * Each override hands its box kind to one of two private record overloads. Each call appends one
 * string to made and returns a new Box that does nothing, so tests can compare made against
 * expected text in call order. The five kinds given a container record only whether the pointer
 * was null. The three without one record only kind and what.
 */
#pragma once
// A message-box maker that records which box it was asked for, as "Box(container?, KIND, WHAT)", and
// hands out a box that does nothing.
#include <memory>
#include <string>
#include <vector>

#include "kx/states/messages/MessageBoxFactory.h"

namespace kxtest {

class RecordingMessageBoxFactory : public kx::MessageBoxFactory {
public:
    // Both render and update are empty, so a test can hold or show the box without drawing
    // anything or changing state.
    class Box : public kx::Notification {
    public:
        void render(tavix::GameContainer&, tavix::Graphics&) override {}
        void update(tavix::GameContainer&, tavix::StateBasedGame&, int) override {}
    };

    std::vector<std::string> made;

    // With no container and D values named K and W, this records "AchievementMsg(none, K, W)".
    std::shared_ptr<kx::Notification> achievementMsg(tavix::GameContainer* c, kx::D kind, kx::D what) override {
        return record("AchievementMsg", c, kind, what);
    }
    std::shared_ptr<kx::Notification> openGameMsg(tavix::GameContainer* c, kx::D kind, kx::D what) override {
        return record("OpenGameMsg", c, kind, what);
    }
    std::shared_ptr<kx::Notification> storyLineMsg(tavix::GameContainer* c, kx::D kind, kx::D what) override {
        return record("StoryLineMsg", c, kind, what);
    }
    std::shared_ptr<kx::Notification> tutorMsg(tavix::GameContainer* c, kx::D kind, kx::D what) override {
        return record("TutorMsg", c, kind, what);
    }
    std::shared_ptr<kx::Notification> unlockedMsg(tavix::GameContainer* c, kx::D kind, kx::D what) override {
        return record("UnlockedMsg", c, kind, what);
    }
    std::shared_ptr<kx::Notification> levelClearedMsg(kx::D kind, kx::D what) override {
        return record("LevelClearedMsg", kind, what);
    }
    std::shared_ptr<kx::Notification> gameOverEndurMsg(kx::D kind, kx::D what) override {
        return record("GameOverEndurMsg", kind, what);
    }
    std::shared_ptr<kx::Notification> gameOverPuzzleMsg(kx::D kind, kx::D what) override {
        return record("GameOverPuzzleMsg", kind, what);
    }

private:
    std::shared_ptr<kx::Notification> record(const std::string& box, tavix::GameContainer* c, kx::D kind, kx::D what) {
        // Only whether c is null is recorded, so two different containers give the same text.
        made.push_back(box + "(" + (c ? "container" : "none") + ", " + kind.name() + ", " + what.name() + ")");
        return std::make_shared<Box>();
    }
    std::shared_ptr<kx::Notification> record(const std::string& box, kx::D kind, kx::D what) {
        // There is no container part here: levelClearedMsg with K and W gives "LevelClearedMsg(K,
        // W)".
        made.push_back(box + "(" + kind.name() + ", " + what.name() + ")");
        return std::make_shared<Box>();
    }
};

}  // namespace kxtest
