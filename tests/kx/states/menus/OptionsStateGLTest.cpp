// The options, credits, exit and quit screens, played through the game driver from the main menu.
#include <AL/al.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "kx/data/Config.h"
#include "kx/data/Dictionary.h"
#include "kx/data/UserData.h"
#include "kx/states/menus/CreditsState.h"
#include "kx/states/menus/GMenuContext.h"
#include "kx/states/menus/OptionsState.h"
#include "org/brenlo/tavix/Input.h"
#include "org/brenlo/tavix/openal/SoundStore.h"
#include "support/GameDriver.h"

namespace {

using kx::Config;
using kx::D;
using kxtest::GameDriver;

kx::OptionsState& options(GameDriver& game) {
    return dynamic_cast<kx::OptionsState&>(*game.game().getState(D::OPTIONS));
}

kx::Option savedOptions(GameDriver& game) { return kx::Options(game.userFolder().string()).getOptions(); }

void openOptions(GameDriver& game) {
    ASSERT_TRUE(game.stepUntil(D::MENU));
    game.click(500, 535);
    ASSERT_TRUE(game.stepUntil(D::OPTIONS));
}

void silenceEffects() {
    tavix::SoundStore& store = tavix::SoundStore::get();
    for (int i = 0; i < store.getSourceCount(); i++) {
        if (store.getSource(i) != store.getMusicSource()) alSourceStop(store.getSource(i));
    }
}

/// The gains of the effect sources now playing (the music has a source of its own).
std::vector<float> playingGains() {
    tavix::SoundStore& store = tavix::SoundStore::get();
    std::vector<float> gains;
    for (int i = 0; i < store.getSourceCount(); i++) {
        if (!store.isPlaying(i) || store.getSource(i) == store.getMusicSource()) continue;
        ALfloat gain = 0;
        alGetSourcef(store.getSource(i), AL_GAIN, &gain);
        gains.push_back(gain);
    }
    return gains;
}

/// The gain of the music's own source.
float musicGain() {
    ALfloat gain = 0;
    alGetSourcef(tavix::SoundStore::get().getMusicSource(), AL_GAIN, &gain);
    return gain;
}

// Arrow centres: effects left and right, music left and right.
constexpr int SFX_LEFT[] = {301, 253}, SFX_RIGHT[] = {471, 253}, MUSIC_LEFT[] = {554, 253}, MUSIC_RIGHT[] = {724, 253};

TEST(OptionsStateGLTest, VolumeStepsAreTenthsHeardAtOnceStopAtTheEndsAndEscapeSavesThem) {
    GameDriver game;
    openOptions(game);
    kx::OptionsState& screen = options(game);
    game.screenshot("options", 1);
    EXPECT_EQ(screen.sfxLabel().getText(), "70%");
    tavix::SoundStore& store = tavix::SoundStore::get();

    // Each step above 0 plays the sample once at the square of the volume; the step to 0 plays nothing.
    struct Step {
        const int* arrow;
        float volume;
        const char* shown;
        bool soundsOn;
    };
    const Step steps[] = {
        {SFX_LEFT, 0.6f, "60%", true},   {SFX_LEFT, 0.5f, "50%", true},    {SFX_LEFT, 0.4f, "40%", true},
        {SFX_LEFT, 0.3f, "30%", true},   {SFX_LEFT, 0.2f, "20%", true},    {SFX_LEFT, 0.1f, "10%", true},
        {SFX_LEFT, 0.0f, "0%", false},   {SFX_LEFT, 0.0f, "0%", false},    {SFX_RIGHT, 0.1f, "10%", true},
        {SFX_RIGHT, 0.2f, "20%", true},  {SFX_RIGHT, 0.3f, "30%", true},   {SFX_RIGHT, 0.4f, "40%", true},
        {SFX_RIGHT, 0.5f, "50%", true},  {SFX_RIGHT, 0.6f, "60%", true},   {SFX_RIGHT, 0.7f, "70%", true},
        {SFX_RIGHT, 0.8f, "80%", true},  {SFX_RIGHT, 0.9f, "90%", true},   {SFX_RIGHT, 1.0f, "100%", true},
    };
    for (const Step& s : steps) {
        bool moves = !(s.arrow == SFX_LEFT && screen.getSfx() == 0.0f);
        silenceEffects();
        game.click(s.arrow[0], s.arrow[1]);
        game.step(2);
        std::string at = std::string(s.shown);
        EXPECT_EQ(screen.getSfx(), s.volume) << at;
        EXPECT_EQ(screen.sfxLabel().getText(), s.shown) << at;
        EXPECT_EQ(store.soundsOn(), s.soundsOn) << at;
        EXPECT_FLOAT_EQ(store.getSoundVolume(), s.volume) << at;
        if (moves && s.volume > 0) {
            ASSERT_EQ(playingGains().size(), 1u) << at;
            EXPECT_NEAR(playingGains()[0], s.volume * s.volume, 1e-5) << at;
            if (s.volume == 0.6f) {
                EXPECT_NEAR(playingGains()[0], 0.36f, 1e-5);
            }
        } else {
            EXPECT_TRUE(playingGains().empty()) << at;
        }
    }
    // At the top the right arrow does nothing.
    silenceEffects();
    game.click(SFX_RIGHT[0], SFX_RIGHT[1]);
    game.step(2);
    EXPECT_EQ(screen.getSfx(), 1.0f);
    EXPECT_TRUE(playingGains().empty());

    // Music stepped to 0 goes off; a step up turns it on again at the new volume.
    for (int i = 0; i < 7; i++) {
        game.click(MUSIC_LEFT[0], MUSIC_LEFT[1]);
        game.step(2);
        float volume = float(6 - i) / 10.0f;
        EXPECT_NEAR(screen.getMusic(), volume, 1e-6) << i;
        EXPECT_EQ(store.isMusicOn(), i < 6) << i;
        if (i < 6) {
            EXPECT_NEAR(musicGain(), volume, 1e-5) << i;
        }
    }
    EXPECT_EQ(screen.getMusic(), 0.0f);
    EXPECT_EQ(screen.musicLabel().getText(), "0%");
    EXPECT_FALSE(store.isMusicOn());
    game.click(MUSIC_RIGHT[0], MUSIC_RIGHT[1]);
    game.step(2);
    EXPECT_EQ(screen.getMusic(), 0.1f);
    EXPECT_TRUE(store.isMusicOn());
    EXPECT_FLOAT_EQ(store.getMusicVolume(), 0.1f);
    EXPECT_EQ(Config::MUSIC_ID, "MAIN");
    EXPECT_NEAR(musicGain(), 0.1f, 1e-5);
    // On up to the top, where the right arrow stops.
    for (int i = 2; i <= 11; i++) {
        game.click(MUSIC_RIGHT[0], MUSIC_RIGHT[1]);
        game.step(2);
        float volume = float(std::min(i, 10)) / 10.0f;
        EXPECT_NEAR(screen.getMusic(), volume, 1e-6) << i;
        EXPECT_EQ(screen.musicLabel().getText(), std::to_string(std::min(i, 10) * 10) + "%") << i;
        EXPECT_NEAR(musicGain(), volume, 1e-5) << i;
    }
    EXPECT_EQ(screen.getMusic(), 1.0f);
    game.screenshot("options", 2);

    // Nothing is saved until the screen is left; Escape saves like "ok".
    EXPECT_FLOAT_EQ(savedOptions(game).volume_sfx, 0.7f);
    game.key(tavix::Input::KEY_ESCAPE);
    ASSERT_TRUE(game.stepUntil(D::MENU));
    kx::Option saved = savedOptions(game);
    EXPECT_EQ(saved.volume_sfx, 1.0f);
    EXPECT_EQ(saved.volume_music, 1.0f);

    // "ok" saves the same way, and the next entry starts from the saved values.
    game.click(500, 535);
    ASSERT_TRUE(game.stepUntil(D::OPTIONS));
    EXPECT_EQ(screen.sfxLabel().getText(), "100%");
    game.click(SFX_LEFT[0], SFX_LEFT[1]);
    game.step(2);
    game.click(507, 580);
    ASSERT_TRUE(game.stepUntil(D::MENU));
    EXPECT_EQ(savedOptions(game).volume_sfx, 0.9f);
}

TEST(OptionsStateGLTest, CheckBoxesSaveAtOnceIgnoreClicksWhileMovingAndWindowModeWaitsForTheAnimation) {
    GameDriver game;
    openOptions(game);
    kx::OptionsState& screen = options(game);
    EXPECT_EQ(game.platform().cursor, nullptr);

    // Custom cursors: written and shown at once; a second click while the box moves is ignored.
    game.click(520, 397);
    EXPECT_TRUE(screen.cursorBox().isChecked());
    EXPECT_TRUE(savedOptions(game).customCursors);
    EXPECT_NE(game.platform().cursor, nullptr);
    game.click(520, 397);
    EXPECT_TRUE(screen.cursorBox().isChecked());
    game.step(30);
    EXPECT_FALSE(screen.cursorBox().isAnimated());

    // Window mode: written at once, the display switches once the six 70 ms frames have run.
    EXPECT_TRUE(game.platform().fullscreen);
    game.click(520, 497);
    EXPECT_TRUE(savedOptions(game).windowMode);
    EXPECT_TRUE(game.platform().fullscreen);
    // The display stays as it was while the box moves and switches in the frame the box comes to rest.
    int frames = 0;
    while (screen.windowBox().isAnimated() && frames < 60) {
        EXPECT_TRUE(game.platform().fullscreen) << frames;
        game.step();
        frames++;
    }
    EXPECT_GE(frames, 10);
    EXPECT_FALSE(game.platform().fullscreen);
    game.screenshot("options", 3);

    // Unticking custom cursors brings the system's cursor back at once.
    game.click(520, 397);
    EXPECT_FALSE(savedOptions(game).customCursors);
    EXPECT_EQ(game.platform().cursor, nullptr);
}

TEST(OptionsStateGLTest, TheWindowBoxSwitchesAsStartUpChoosesAndTheNoteFollowsAtOnce) {
    // Screens without the game's 1024 by 768 mode: full screen is the desktop's mode with the picture scaled to
    // fit (at its own size on a screen as tall as it), a window is the picture's size or scaled down to fit.
    struct Case {
        tavix::DisplayMode screen;
        tavix::DisplayMode window;
        std::string fullscreenNote, windowNote;
    };
    const std::vector<Case> cases = {
        {{1920, 1080, 32, 60}, {1024, 768}, "Full screen 1920 x 1080, picture scaled", ""},
        {{800, 600, 32, 60}, {800, 600}, "Full screen 800 x 600, picture scaled", "Window 800 x 600, scaled to fit"},
        {{1366, 768, 32, 60}, {1024, 768}, "Full screen 1366 x 768, centred, not scaled", ""},
    };
    for (const Case& c : cases) {
        GameDriver::Setup setup;
        setup.screen = c.screen;
        GameDriver game(setup);
        openOptions(game);
        kx::OptionsState& screen = options(game);
        auto& platform = game.platform();
        EXPECT_EQ(screen.displayLabel().getText(), c.fullscreenNote);
        for (int k = 1; k <= 4; ++k) {
            const bool toWindow = k % 2 == 1;
            const std::string what = c.screen.toString() + ", switch " + std::to_string(k);
            game.click(520, 497);
            for (int frames = 0; screen.windowBox().isAnimated() && frames < 60; ++frames) game.step();
            game.step();
            ASSERT_TRUE(game.container().running()) << what;
            EXPECT_EQ(platform.fullscreen, !toWindow) << what;
            EXPECT_EQ(platform.mode, toWindow ? c.window : c.screen) << what;
            EXPECT_EQ(platform.pictureArea.has_value(), !(toWindow && c.windowNote.empty())) << what;
            EXPECT_EQ(screen.displayLabel().getText(), toWindow ? c.windowNote : c.fullscreenNote) << what;
        }
        game.click(507, 580);
        EXPECT_TRUE(game.stepUntil(D::MENU));
    }
}

TEST(OptionsStateGLTest, VolumesFromADamagedFileShowOnTenthsAndTheFileIsNotRewritten) {
    GameDriver::Setup setup;
    setup.beforeStart = [](const std::filesystem::path& folder) {
        kx::Options(folder.string()).saveOptions(0.73f, 1.7f, false, false);
    };
    GameDriver game(setup);
    ASSERT_TRUE(game.stepUntil(D::MENU));
    auto before = kxtest::readFile(game.userFolder() / "options.dat");
    game.click(500, 535);
    ASSERT_TRUE(game.stepUntil(D::OPTIONS));
    kx::OptionsState& screen = options(game);
    EXPECT_EQ(screen.sfxLabel().getText(), "70%");
    EXPECT_EQ(screen.musicLabel().getText(), "100%");
    EXPECT_EQ(kxtest::readFile(game.userFolder() / "options.dat"), before);
    // The music is at the top, so its right arrow stops there.
    game.click(MUSIC_RIGHT[0], MUSIC_RIGHT[1]);
    game.step(2);
    EXPECT_EQ(screen.getMusic(), 1.0f);

    // Snapping, clamping and NaN.
    const std::pair<float, float> cases[] = {{0.73f, 0.7f}, {0.05f, 0.1f}, {-0.3f, 0.0f}, {1.7f, 1.0f},
                                             {std::numeric_limits<float>::quiet_NaN(), 0.7f}};
    for (auto [stored, shown] : cases) EXPECT_EQ(kx::OptionsState::snapped(stored), shown) << stored;
}

TEST(OptionsStateGLTest, CreditsAndTheExitQuestionLeadBackOrOutWithoutWritingAFile) {
    GameDriver game;
    ASSERT_TRUE(game.stepUntil(D::MENU));
    game.click(500, 595);
    ASSERT_TRUE(game.stepUntil(D::CREDITS));
    auto& credits = dynamic_cast<kx::CreditsState&>(*game.game().getState(D::CREDITS));
    EXPECT_EQ(credits.creditsLabel().getText(), kx::Dictionary::getInstance().get("credits_txt").value());
    game.screenshot("credits", 1);
    game.key(tavix::Input::KEY_ESCAPE);
    ASSERT_TRUE(game.stepUntil(D::MENU));

    // Escape on the exit screen fades back to the menu: half way the whole screen is darker, and the
    // backdrop keeps its top picture, which a swap's closing panels would take away.
    game.click(500, 655);
    ASSERT_TRUE(game.stepUntil(D::EXIT));
    game.screenshot("exit", 1);
    const std::pair<int, int> spots[] = {{40, 40}, {980, 120}, {60, 700}, {900, 720}};
    std::vector<int> before;
    for (auto [x, y] : spots) {
        auto px = game.pixel(x, y);
        before.push_back(px[0] + px[1] + px[2]);
    }
    game.key(tavix::Input::KEY_ESCAPE);
    game.step(10);
    EXPECT_TRUE(game.game().transitioning());
    EXPECT_TRUE(kx::GMenuContext::getInstance().drawFront);
    for (std::size_t i = 0; i < std::size(spots); ++i) {
        auto px = game.pixel(spots[i].first, spots[i].second);
        EXPECT_LT(px[0] + px[1] + px[2], before[i] * 3 / 4 + 3) << spots[i].first << "," << spots[i].second;
    }
    ASSERT_TRUE(game.stepUntil(D::MENU));

    // "ok": one 300 ms fade, the system's cursor, the loop stops; no file is written.
    Config::options->saveOptions(0.7f, 0.7f, true, false);
    Config::getInstance().setCursor(game.container());
    ASSERT_NE(game.platform().cursor, nullptr);
    std::vector<std::vector<uint8_t>> files;
    for (const char* name : {"options.dat", "scores.dat", "profiles.dat"}) {
        files.push_back(kxtest::readFile(game.userFolder() / name));
    }
    game.click(500, 655);
    ASSERT_TRUE(game.stepUntil(D::EXIT));
    game.click(392, 405);
    int frames = 0;
    while (game.container().running() && frames < 60) {
        game.step();
        frames++;
    }
    EXPECT_FALSE(game.container().running());
    EXPECT_EQ(game.state(), D::QUIT);
    EXPECT_NEAR(frames * GameDriver::DELTA, 300, 3 * GameDriver::DELTA);
    EXPECT_EQ(game.platform().cursor, nullptr);
    int i = 0;
    for (const char* name : {"options.dat", "scores.dat", "profiles.dat"}) {
        EXPECT_EQ(kxtest::readFile(game.userFolder() / name), files[i++]) << name;
    }
}

}  // namespace
