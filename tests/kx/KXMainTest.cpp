// The exit status of a whole run of the game, each run a process of its own: the real game through main on
// SDL's offscreen display, where a stand-in level ends the run as the case says once the splash screen is
// up, or where a file the start needs is missing or broken. A run closed by the player or by a stop signal
// ends with 0; a run that ends on a failure does not.
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "kx/KX.h"
#include "org/brenlo/tavix/platform/SdlPlatform.h"
#include "org/brenlo/tavix/platform/StopSignals.h"
#include "org/brenlo/tavix/state/BasicGameState.h"
#include "org/brenlo/tavix/util/ClasspathLocation.h"
#include "org/brenlo/tavix/util/FileSystemLocation.h"
#include "org/brenlo/tavix/util/PackedResources.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"
#include "support/ChildProcess.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

using kx::D;
using Act = std::function<void(tavix::GameContainer&)>;

// Takes the place of a level; acts once, from its update or its render.
class StandInLevel : public tavix::BasicGameState {
public:
    StandInLevel(Act onUpdate, Act onRender) : onUpdate(std::move(onUpdate)), onRender(std::move(onRender)) {}
    D getID() const override { return D::MATCH3; }
    void init(tavix::GameContainer&, tavix::StateBasedGame&) override {}
    void exit(tavix::GameContainer&, tavix::StateBasedGame&) override {}
    void pause(D) override {}
    void resume(D) override {}
    void start(tavix::StateBasedGame&) override {}
    void update(tavix::GameContainer& container, tavix::StateBasedGame&, int) override { once(onUpdate, container); }
    void render(tavix::GameContainer& container, tavix::StateBasedGame&, tavix::Graphics&) override {
        once(onRender, container);
    }

private:
    void once(Act& act, tavix::GameContainer& container) {
        if (!act) return;
        Act acting = std::move(act);
        act = nullptr;
        acting(container);
    }
    Act onUpdate, onRender;
};

// The game's own SDL layer; after the first frame in which no transition runs, the stand-in is entered. A run
// that the stand-in has not ended within 20 s of frames ends here with a status no case expects.
class WithStandIn : public tavix::SdlPlatform {
public:
    explicit WithStandIn(std::shared_ptr<StandInLevel> level) : level(std::move(level)) {}
    void update() override {
        tavix::SdlPlatform::update();
        if (++frames > 1200) std::_Exit(kxtest::KILLED);
        if (!level || !kx::KX::app) return;
        auto& game = dynamic_cast<tavix::StateBasedGame&>(kx::KX::app->getGame());
        if (game.transitioning()) return;
        game.addState(level);
        game.enterState(level->getID());
        level.reset();
    }

private:
    std::shared_ptr<StandInLevel> level;
    int frames = 0;
};

// How often the text occurs in what the run wrote to its error stream.
int times(const std::string& text, const std::string& in) {
    int count = 0;
    for (auto at = in.find(text); at != std::string::npos; at = in.find(text, at + 1)) count++;
    return count;
}

// The game through main, as the program runs it, in a fresh user folder; the process ends with main's status.
[[noreturn]] void runMain(std::shared_ptr<StandInLevel> level) {
    int status;
    {
        kxtest::TempDir home("kxmain");
        kxtest::ScopedEnv data("XDG_DATA_HOME", home.path().c_str());
        tavix::Platform::setDefault(std::make_shared<WithStandIn>(std::move(level)));
        char name[] = "emberfrost";
        char* argv[] = {name, nullptr};
        status = kx::KX::main(1, argv);
    }
    std::exit(status);
}

// An exit that lasts over two ticks of the stop signals' watch after the game has closed, as the sanitizers'
// leak check may: the watch is over by then and does not cut it.
void slowExit() { std::this_thread::sleep_for(std::chrono::milliseconds(tavix::StopSignals::TICK_MS * 5 / 2)); }

[[noreturn]] void playThrough(const Act& onUpdate, const Act& onRender) {
    runMain(std::make_shared<StandInLevel>(onUpdate, onRender));
}

// The game's resources as it finds them, but for one entry, which is missing (no bytes) or holds the bytes.
class Tampered : public tavix::ResourceLocation {
public:
    Tampered(const std::string& path, std::optional<std::string> bytes)
        : path(tavix::PackedResources::normalise(path)), bytes(std::move(bytes)) {}
    std::optional<std::string> getResource(const std::string& p) override {
        if (tampered(p)) return bytes ? std::optional<std::string>("test:" + path) : std::nullopt;
        for (auto& location : real)
            if (auto url = location->getResource(p)) return url;
        return std::nullopt;
    }
    std::unique_ptr<std::istream> getResourceAsStream(const std::string& p) override {
        if (tampered(p)) return bytes ? std::make_unique<std::istringstream>(*bytes) : nullptr;
        for (auto& location : real)
            if (auto in = location->getResourceAsStream(p)) return in;
        return nullptr;
    }

private:
    bool tampered(const std::string& p) const { return tavix::PackedResources::normalise(p) == path; }
    const std::string path;
    const std::optional<std::string> bytes;
    const std::vector<std::shared_ptr<tavix::ResourceLocation>> real{
        std::make_shared<tavix::ClasspathLocation>(), std::make_shared<tavix::FileSystemLocation>(".")};
};

// The start as the program runs it, with no level standing in: the splash screen loads what it finds.
[[noreturn]] void startWith(const std::string& path, std::optional<std::string> bytes) {
    tavix::ResourceLoader::removeAllResourceLocations();
    tavix::ResourceLoader::addResourceLocation(std::make_shared<Tampered>(path, std::move(bytes)));
    runMain(nullptr);
}

TEST(KXMain, AFailureEndsTheRunWithStatusOneAndEveryCloseWithZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string renderFailed = "Game.render() failure - check the game code.";
    const std::string updateFailed = "Game.update() failure - check the game code.";
    const std::string graceOver = "did not close in time";
    auto fail = [](tavix::GameContainer&) { throw std::out_of_range("index 7 out of range"); };
    auto signal = [](int number) { return [number](tavix::GameContainer&) { ::raise(number); }; };
    auto closeButton = [](tavix::GameContainer&) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    };
    struct Case {
        const char* what;
        Act onUpdate, onRender;
        int status;
        std::string saidOnce;  // the failure's line, said once; empty: no failure and no grace time
    };
    const Case cases[] = {
        {"a render that throws", nullptr, fail, 1, renderFailed},
        {"an update that throws", fail, nullptr, 1, updateFailed},
        // The quit screen's OK (and Escape then OK) ends the loop from a render.
        {"the quit screen", nullptr, [](tavix::GameContainer& c) { c.exit(); }, 0, ""},
        {"the window's close button", nullptr, closeButton, 0, ""},
        {"SIGTERM", nullptr, signal(SIGTERM), 0, ""},
        {"SIGINT", nullptr, signal(SIGINT), 0, ""},
        {"SIGTERM, then a slow exit", nullptr,
         [](tavix::GameContainer&) {
             std::atexit(slowExit);
             ::raise(SIGTERM);
         },
         0, ""},
    };
    for (const Case& c : cases) {
        auto said = [&](const std::string& err) {
            if (!c.saidOnce.empty()) return times(c.saidOnce, err) == 1;
            return times(renderFailed, err) + times(updateFailed, err) + times(graceOver, err) == 0;
        };
        EXPECT_EXIT(playThrough(c.onUpdate, c.onRender), ::testing::ExitedWithCode(c.status), ::testing::Truly(said))
            << c.what;
    }
}

// A start that cannot load what it needs ends with status 1 and says why once, however far it got: the
// texts are read before the container exists, the resources in the splash screen's first update.
TEST(KXMain, AStartThatCannotLoadItsFilesEndsWithStatusOneAndSaysWhyOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        std::string path;
        std::optional<std::string> bytes;
        std::string saidOnce;
    };
    const std::string resourcesFailed = "Loading the resources failed";
    const Case cases[] = {
        {"no resource list", "/kx/data/resources.xml", std::nullopt, resourcesFailed},
        {"an atlas picture of garbage", "resources/images/sheets/advalvas.png", std::string(4096, '\x5a'),
         resourcesFailed},
        {"a story file cut short", "/kx/data/lang/story_zone3.xml", "<dictionary><item id=\"CONV_",
         "Cannot parse /kx/data/lang/story_zone3.xml"},
    };
    for (const Case& c : cases) {
        auto said = [&](const std::string& err) { return times(c.saidOnce, err) == 1; };
        EXPECT_EXIT(startWith(c.path, c.bytes), ::testing::ExitedWithCode(1), ::testing::Truly(said)) << c.what;
    }
}

}  // namespace
