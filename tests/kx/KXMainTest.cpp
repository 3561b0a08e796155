// The exit status of a whole run of the game, each run a process of its own: the real game through main on
// SDL's offscreen display, where a stand-in level ends the run as the case says once the splash screen is
// up, or where a file the start needs is missing or broken. A run closed by the player or by a stop signal
// ends with 0; a run that ends on a failure does not.
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kx/KX.h"
#include "org/brenlo/tavix/platform/SdlPlatform.h"
#include "org/brenlo/tavix/platform/StopSignals.h"
#include "org/brenlo/tavix/state/BasicGameState.h"
#include "org/brenlo/tavix/util/ResourceException.h"
#include "org/brenlo/tavix/util/PackedResources.h"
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

// The program's packed resources as they are, but for one entry, which is missing (no bytes) or holds the
// bytes: the archive is made again as a damaged copy of the program would hold it.
void tamper(const std::string& path, const std::optional<std::string>& bytes) {
    static std::vector<unsigned char> archive;
    tavix::PackedResources& pack = tavix::PackedResources::embedded();
    const std::string damaged = tavix::PackedResources::normalise(path);
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string& name : pack.names()) {
        if (name == damaged) continue;
        auto data = *pack.find(name);
        entries.emplace_back(name, std::string(data.begin(), data.end()));
    }
    if (bytes) entries.emplace_back(damaged, *bytes);
    // "KXPACK01", the count, each entry's name with its offset and length, then the entries' bytes.
    auto put = [](std::string& to, std::uint64_t value, int size) {
        for (int i = 0; i < size; i++) to.push_back(char(value >> (8 * i)));
    };
    std::string index = "KXPACK01";
    put(index, entries.size(), 4);
    std::size_t start = index.size();
    for (const auto& [name, data] : entries) start += 4 + name.size() + 16;
    std::string body;
    for (const auto& [name, data] : entries) {
        put(index, name.size(), 4);
        index += name;
        put(index, start + body.size(), 8);
        put(index, data.size(), 8);
        body += data;
    }
    archive.assign(index.begin(), index.end());
    archive.insert(archive.end(), body.begin(), body.end());
    pack = tavix::PackedResources(archive.data(), archive.size());
}

// The packed entry's bytes as the program holds them.
std::string packed(const std::string& path) {
    auto data = tavix::PackedResources::embedded().find(path);
    if (!data) throw std::invalid_argument("No packed entry " + path);
    return std::string(data->begin(), data->end());
}

// The first half of the packed entry, as a copy cut short holds it.
std::string halved(const std::string& path) {
    std::string bytes = packed(path);
    return bytes.substr(0, bytes.size() / 2);
}

// The packed entry with its first `from` written as `to`.
std::string edited(const std::string& path, const std::string& from, const std::string& to) {
    std::string bytes = packed(path);
    auto at = bytes.find(from);
    if (at == std::string::npos) throw std::invalid_argument("No " + from + " in " + path);
    return bytes.replace(at, from.size(), to);
}

// A PNG whose header and checksums are sound but whose pixel data does not inflate: the picture's signature
// and IHDR chunk, an IDAT chunk of garbage with its right CRC, and the IEND chunk.
std::string undecodable(const std::string& png) {
    std::string file = png.substr(0, 8 + 25);
    const std::string idat = "IDAT" + std::string(1000, '\x5a');
    auto big = [&file](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) file.push_back(char(v >> shift));
    };
    big(std::uint32_t(idat.size() - 4));
    file += idat;
    big(std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(idat.data()), uInt(idat.size()))));
    return file + std::string("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
}

// The start as the program runs it, with one packed file damaged; the splash screen loads what it finds, and
// a level stands in once it is done, if one is given.
[[noreturn]] void startWith(const std::string& path, std::optional<std::string> bytes,
                            std::shared_ptr<StandInLevel> level = nullptr) {
    tamper(path, bytes);
    runMain(std::move(level));
}

TEST(KXMain, AFailureEndsTheRunWithStatusOneAndEveryCloseWithZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string renderFailed = "Game.render() failure - check the game code.";
    const std::string updateFailed = "Game.update() failure - check the game code.";
    const std::string graceOver = "did not close in time";
    auto fail = [](tavix::GameContainer&) { throw std::out_of_range("index 7 out of range"); };
    // A picture first decoded in a frame turns out damaged: the file's fault, which its own line names.
    const std::string damaged = "Attempt to use deferred texture before loading and resource not found: x.png";
    auto damagedFile = [damaged](tavix::GameContainer&) {
        throw tavix::ResourceException(damaged, std::make_exception_ptr(std::runtime_error("Not a valid PNG file")));
    };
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
        {"an update that meets a damaged file", damagedFile, nullptr, 1, damaged},
        {"a render that meets a damaged file", nullptr, damagedFile, 1, damaged},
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
            // Only a fault of the code is blamed on it.
            const int blamed = times(renderFailed, err) + times(updateFailed, err);
            const bool codeFault = c.saidOnce == renderFailed || c.saidOnce == updateFailed;
            if (!c.saidOnce.empty()) return times(c.saidOnce, err) == 1 && (blamed > 0) == codeFault;
            return blamed + times(graceOver, err) == 0;
        };
        EXPECT_EXIT(playThrough(c.onUpdate, c.onRender), ::testing::ExitedWithCode(c.status), ::testing::Truly(said))
            << c.what;
    }
}

// A start that cannot load what it needs ends with status 1 and says why once, naming the file, however far
// it got: the texts are read before the container exists, the resources in the splash screen's first update,
// a deferred picture whose damage only decoding finds at its first draw. A sound that cannot be loaded leaves
// the game silent there and says so once. None of it blames the game's code.
TEST(KXMain, AStartThatCannotLoadItsFilesEndsWithStatusOneAndSaysWhyOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        std::string path;
        std::optional<std::string> bytes;
        int status;
        std::string saidOnce;
    };
    const std::string garbage(4096, '\x5a');
    const std::string resourcesFailed = "Loading the resources failed";
    const std::string imageFailed = "Failed to load image from: ";
    const std::string background = "resources/images/back/bg_menu_top.png";
    const Case cases[] = {
        {"no resource list", "/kx/data/resources.xml", std::nullopt, 1, resourcesFailed},
        {"a resource list whose first closing tag is misspelt", "/kx/data/resources.xml",
         edited("/kx/data/resources.xml", "</item>", "</itme>"), 1,
         "Failed to parse the resource list: /kx/data/resources.xml"},
        {"a particle document of garbage", "/kx/data/effects/block.xml", garbage, 1,
         "Failed to parse particle document: /kx/data/effects/block.xml"},
        {"an atlas picture of garbage", "resources/images/sheets/advalvas.png", garbage, 1, resourcesFailed},
        {"the sprite atlas's picture of garbage", "resources/images/sheets/sprites.png", garbage, 1,
         imageFailed + "resources/images/sheets/sprites.png"},
        {"the sprite atlas's description cut to 100 bytes", "kx/data/sheets/sprites.xml",
         packed("kx/data/sheets/sprites.xml").substr(0, 100), 1, "/kx/data/sheets/sprites.xml: "},
        {"a background of garbage", background, garbage, 1, imageFailed + background},
        {"a background whose checksums are right but whose data is not", background,
         undecodable(packed(background)), 1,
         "Attempt to use deferred texture before loading and resource not found: " + background},
        {"a font's picture of garbage", "resources/fonts/fB18_00.png", garbage, 1,
         imageFailed + "resources/fonts/fB18_00.png"},
        {"a font's description of garbage", "resources/fonts/fB18.fnt", garbage, 1,
         "Failed to parse font file: resources/fonts/fB18.fnt"},
        // Half of its glyphs and none of its kerning pairs: every text would lose letters.
        {"a font's description cut to half", "resources/fonts/fW22.fnt", halved("resources/fonts/fW22.fnt"), 1,
         "Failed to parse font file: resources/fonts/fW22.fnt"},
        {"the default font's description cut to half", "resources/data/defaultfont.fnt",
         halved("resources/data/defaultfont.fnt"), 1, "Failed to parse font file: resources/data/defaultfont.fnt"},
        {"the default font's description of garbage", "resources/data/defaultfont.fnt", garbage, 1,
         "Failed to parse font file: resources/data/defaultfont.fnt"},
        {"a cursor picture of garbage", "resources/images/mouse/cursor_down.png", garbage, 1,
         "Failed to load cursor from: resources/images/mouse/cursor_down.png"},
        {"the window icon of garbage", "resources/images/back/icon.png", garbage, 1,
         "Failed to load icon from: resources/images/back/icon.png"},
        {"a story file cut short", "/kx/data/lang/story_zone3.xml", "<dictionary><item id=\"CONV_", 1,
         "Cannot parse /kx/data/lang/story_zone3.xml"},
        {"a sound of garbage", "resources/sounds/click.ogg", garbage, 0, "Failed to load resource sound CLICK"},
    };
    for (const Case& c : cases) {
        auto said = [&](const std::string& err) {
            return times(c.saidOnce, err) == 1 && times(resourcesFailed, err) <= 1 &&
                   times("check the game code", err) == 0;
        };
        // The game that goes on is closed from the level standing in.
        auto level = c.status == 0 ? std::make_shared<StandInLevel>(nullptr, [](tavix::GameContainer& g) { g.exit(); })
                                   : nullptr;
        EXPECT_EXIT(startWith(c.path, c.bytes, level), ::testing::ExitedWithCode(c.status), ::testing::Truly(said))
            << c.what;
    }
}

}  // namespace
