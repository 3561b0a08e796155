// The game from start to the main menu, through the game driver: the splash fades in, the resources load
// once in its first update, and the menu comes with the MAIN music.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <filesystem>

#include "kx/KXFactory.h"
#include "kx/data/Config.h"
#include "kx/data/Dictionary.h"
#include "kx/states/SplashScreen.h"
#include "org/brenlo/tavix/Music.h"
#include "org/brenlo/tavix/openal/SoundStore.h"
#include "org/brenlo/tavix/opengl/InternalTextureLoader.h"
#include "support/GameDriver.h"
#include "support/RecordingGameFactory.h"
#include "support/TempDir.h"

namespace {

using kx::Config;
using kx::D;
using kxtest::GameDriver;

/// The game's own factory, noting what loading asks of it; its MENU notes when it is entered.
class SpyFactory : public kx::KXFactory {
public:
    class Menu : public kxtest::CountingState {
    public:
        explicit Menu(SpyFactory& spy) : CountingState(D::MENU), spy(spy) {}
        void enter(tavix::GameContainer&, tavix::StateBasedGame& game) override {
            spy.menuEnters++;
            spy.transitioningAtMenuEnter = game.transitioning();
        }
        void exit(tavix::GameContainer& container, tavix::StateBasedGame&) override { container.exit(); }
        void mouseMoved(int, int, int x, int y) override { spy.input.push_back("move " + at(x, y)); }
        void mousePressed(int button, int x, int y) override {
            spy.input.push_back("press " + std::to_string(button) + " " + at(x, y));
        }
        void mouseReleased(int button, int x, int y) override {
            spy.input.push_back("release " + std::to_string(button) + " " + at(x, y));
        }
        static std::string at(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
        SpyFactory& spy;
    };
    std::shared_ptr<tavix::GameState> makeState(D id) override {
        states++;
        if (id == D::MENU) return std::make_shared<Menu>(*this);
        return KXFactory::makeState(id);
    }
    std::shared_ptr<kx::Effects> makeEffects() override {
        loads++;
        return KXFactory::makeEffects();
    }
    int states = 0;
    int loads = 0;
    int menuEnters = 0;
    bool transitioningAtMenuEnter = false;
    std::vector<std::string> input;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    std::array<int, 3> at(int x, int y) const {
        const unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

Picture splashFile() {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(kx::SplashScreen::PICTURE, &p.width, &p.height, &channels, 4);
    if (!data) return p;
    p.rgba.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
    stbi_image_free(data);
    return p;
}

std::array<int, 3> rgb(const std::array<uint8_t, 4>& px) { return {px[0], px[1], px[2]}; }

// Drawn at its own size, a picture's pixels come out as the file has them, give or take rounding.
void expectNear(const std::array<int, 3>& seen, const std::array<int, 3>& want, const std::string& where) {
    for (int c = 0; c < 3; c++) EXPECT_NEAR(seen[c], want[c], 2) << where << " channel " << c;
}

TEST(KXGLTest, TheSplashFadesInLoadsOnceAndHandsOverToTheMenu) {
    Picture file = splashFile();
    ASSERT_EQ(file.width, 1024) << "the build puts the splash picture beside the program";
    GameDriver game;
    auto spy = std::make_shared<SpyFactory>();
    Config::setGameFactory(spy);

    // Before the first frame: the splash alone, the window titled from the texts, full screen by default.
    EXPECT_EQ(game.state(), D::SPLASHSCREEN);
    EXPECT_EQ(game.game().getStateCount(), 1);
    EXPECT_EQ(game.game().getTitle(), kx::Dictionary::getInstance().get("title").value());
    EXPECT_EQ(game.platform().title, "Ember&Frost");
    EXPECT_EQ(game.platform().icons.size(), 1u);
    EXPECT_TRUE(game.platform().fullscreen);
    EXPECT_TRUE(game.game().transitioning());

    // Half-way through the 300 ms fade from black the picture shows, darker.
    const int points[][2] = {{20, 20}, {512, 384}, {900, 700}};
    game.step(9);
    EXPECT_FALSE(Config::getInstance().isInitialized);
    for (auto& p : points) {
        auto seen = rgb(game.pixel(p[0], p[1]));
        auto full = file.at(p[0], p[1]);
        for (int c = 0; c < 3; c++) {
            EXPECT_LE(seen[c], full[c]) << p[0] << "," << p[1];
            if (full[c] > 60) {
                EXPECT_LT(seen[c], full[c] - 20) << p[0] << "," << p[1];
            }
        }
    }
    game.screenshot("splash", 9);

    // Nothing loads before the fade has run its 300 ms; then loading happens in one frame. The first frame
    // has no time behind it, every later one 16 ms.
    while (!Config::getInstance().isInitialized && game.frames() < 100) game.step();
    EXPECT_GE((game.frames() - 1) * GameDriver::DELTA, 300);
    EXPECT_LT((game.frames() - 2) * GameDriver::DELTA, 300);
    EXPECT_EQ(spy->loads, 1);
    EXPECT_EQ(spy->states, 21);
    EXPECT_EQ(game.game().getStateCount(), 22);
    EXPECT_TRUE(Config::isFinnished);
    EXPECT_EQ(Config::MUSIC_ID, "MAIN");
    ASSERT_NE(Config::getInstance().m, nullptr);
    EXPECT_EQ(tavix::Music::currentMusic, Config::getInstance().m.get());
    EXPECT_TRUE(tavix::SoundStore::get().isMusicOn());

    // The frame of the load drew the whole picture; the fade-out to the menu starts from it.
    for (auto& p : points) {
        expectNear(rgb(game.pixel(p[0], p[1])), file.at(p[0], p[1]), std::to_string(p[0]) + "," + std::to_string(p[1]));
    }
    game.screenshot("splash", game.frames());

    ASSERT_TRUE(game.stepUntil(D::MENU));
    EXPECT_EQ(spy->menuEnters, 1);
    EXPECT_TRUE(spy->transitioningAtMenuEnter);
    game.step(60);
    EXPECT_EQ(spy->loads, 1);
    EXPECT_EQ(spy->menuEnters, 1);
    EXPECT_EQ(game.state(), D::MENU);
}

TEST(KXGLTest, TheDriversMouseAndKeysReachTheCurrentScreenInGameCoordinates) {
    GameDriver game;
    auto spy = std::make_shared<SpyFactory>();
    Config::setGameFactory(spy);
    ASSERT_TRUE(game.stepUntil(D::MENU));
    game.screenshot("menu", game.frames());
    game.click(300, 200);
    game.step();
    game.pressMouse(1);
    game.step();
    EXPECT_TRUE(game.container().getInput()->isMouseButtonDown(1));
    game.releaseMouse(1);
    game.step();
    EXPECT_EQ(spy->input, (std::vector<std::string>{"move 300,200", "press 0 300,200", "release 0 300,200",
                                                    "press 1 300,200", "release 1 300,200"}));
    EXPECT_EQ(game.container().getInput()->getMouseX(), 300);
    EXPECT_EQ(game.container().getInput()->getMouseY(), 200);

    // Escape reaches the game object, which turns it into the screen's back action.
    game.key(tavix::Input::KEY_ESCAPE);
    game.step();
    EXPECT_FALSE(game.container().running());
}

TEST(KXGLTest, WithoutTheSplashPictureTheScreenStaysBlackAndTheGameGoesOn) {
    std::filesystem::path home = std::filesystem::current_path();
    kxtest::TempDir elsewhere("nosplash");
    std::filesystem::current_path(elsewhere.path());
    // An earlier test may have read the picture already.
    tavix::InternalTextureLoader::get().clear();
    {
        GameDriver game;
        game.step(25);
        EXPECT_EQ(rgb(game.pixel(512, 384)), (std::array<int, 3>{0, 0, 0}));
        EXPECT_TRUE(game.stepUntil(D::MENU));
        EXPECT_TRUE(Config::isFinnished);
    }
    std::filesystem::current_path(home);
}

TEST(KXGLTest, TheWindowModeOptionOpensAWindow) {
    GameDriver::Setup setup;
    setup.beforeStart = [](const std::filesystem::path& folder) {
        kx::Options(folder.string()).saveOptions(0.7f, 0.7f, false, true);
    };
    GameDriver game(setup);
    EXPECT_FALSE(game.platform().fullscreen);
    EXPECT_EQ(game.container().getWidth(), 1024);
    EXPECT_EQ(game.container().getHeight(), 768);
}

TEST(KXGLTest, ClosingTheWindowSilencesTheGameAndWritesNothing) {
    GameDriver game;
    ASSERT_TRUE(game.stepUntil(D::MENU));
    auto before = std::filesystem::last_write_time(game.userFolder() / "profiles.dat");
    std::vector<std::vector<uint8_t>> files;
    for (const char* name : {"options.dat", "scores.dat", "profiles.dat"}) {
        files.push_back(kxtest::readFile(game.userFolder() / name));
    }
    game.platform().closeRequested = true;
    game.step();
    EXPECT_FALSE(game.container().running());
    EXPECT_FALSE(tavix::SoundStore::get().isMusicOn());
    EXPECT_FALSE(tavix::SoundStore::get().soundsOn());
    int i = 0;
    for (const char* name : {"options.dat", "scores.dat", "profiles.dat"}) {
        EXPECT_EQ(kxtest::readFile(game.userFolder() / name), files[i++]) << name;
    }
    EXPECT_EQ(std::filesystem::last_write_time(game.userFolder() / "profiles.dat"), before);
}

}  // namespace
