/*
 * Runs the whole game over a fake platform and fake clock so tests can step frames and script
 * input. The constructor installs the fakes and seeds as process-wide defaults before building the
 * game and its container. The destructor frees resources and sets those defaults, and several
 * engine hooks, back to null. Input helpers only queue platform events or set held state, which
 * the next step's game loop then reads. Pixel reads and saved frames read the current GL back
 * buffer.
 */
#include "support/GameDriver.h"

#include <SDL_opengl.h>

#include <fstream>
#include <stdexcept>

#include "kx/data/Config.h"
#include "kx/utils/Random.h"
#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/particles/ParticleRandom.h"
#include "org/brenlo/tavix/particles/ParticleSystem.h"
#include "org/brenlo/tavix/platform/Platform.h"
#include "org/brenlo/tavix/state/transition/TransitionHooks.h"
#include "org/brenlo/tavix/util/Clock.h"
#include "org/brenlo/tavix/util/LoadingList.h"
#include "org/brenlo/tavix/util/WallClock.h"
#include "support/PngFixtures.h"

namespace kxtest {

namespace {
constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;
}  // namespace

GameDriver::GameDriver() : GameDriver(Setup{}) {}

GameDriver::GameDriver(Setup setup) {
    // The hook runs with the data folder already created, before any default is installed or the
    // game exists.
    if (setup.beforeStart) {
        std::filesystem::create_directories(data.folder());
        setup.beforeStart(data.folder());
    }
    tavix::Clock::setDefault(fakeClock);
    tavix::WallClock::setDefault(fakeClock);
    fakePlatform = std::make_shared<FakePlatform>(fakeClock);
    // Unless a test asks for another screen, the screen offers the game's own mode, so full screen works as
    // well as a window.
    fakePlatform->desktop = setup.screen.value_or(tavix::DisplayMode(WIDTH, HEIGHT, 32, 60));
    // The desktop mode is the only mode offered.
    fakePlatform->modes = {fakePlatform->desktop};
    tavix::Platform::setDefault(fakePlatform);
    // Both random sources take the same seed from the Setup.
    tavix::ParticleRandom::seed(setup.seed);
    kx::Random::setSeedSource(kx::Random::seeded(setup.seed));

    kx = std::make_shared<kx::KX>();
    app = std::make_unique<tavix::AppGameContainer>(kx, 640, 480, false, fakePlatform, fakeClock,
                                                    tavix::GameContainer::getDefaultBackEnd());
    kx::KX::configure(*app);
    app->setForceExit(false);
    app->setup();
    app->getDelta();
}

GameDriver::~GameDriver() {
    // Before the sound device goes: the music and the sounds live in the registry.
    clearResources();
    app.reset();
    kx.reset();
    tavix::LoadingList::setDeferredLoading(false);
    tavix::TransitionHooks::install(nullptr);
    tavix::ParticleSystem::setImageProvider(nullptr);
    kx::Random::setSeedSource(nullptr);
    tavix::Platform::setDefault(nullptr);
    tavix::Clock::setDefault(nullptr);
    tavix::WallClock::setDefault(nullptr);
}

void GameDriver::step(int frames) {
    // Stops early once the container no longer runs, so frameCount counts only frames actually
    // played.
    for (int i = 0; i < frames && app->running(); i++) {
        app->gameLoop();
        // Cleared after every frame, so the log never grows across frames and is empty when step
        // returns.
        fakePlatform->calls.clear();
        frameCount++;
    }
}

bool GameDriver::stepUntil(kx::D target, int maxFrames) {
    for (int i = 0; i < maxFrames; i++) {
        // A state counts only once no transition runs. The check comes before stepping, so a
        // driver already there takes zero frames.
        if (state() == target && !kx->transitioning()) return true;
        if (!app->running()) return false;
        step();
    }
    return state() == target && !kx->transitioning();
}

void GameDriver::moveMouse(int x, int y) {
    fakePlatform->mouseX = x;
    // Stored bottom-up as the platform counts, so game y = 0 becomes platform y = 768.
    fakePlatform->mouseY = HEIGHT - y;
}

void GameDriver::pressMouse(int button) {
    fakePlatform->buttonsDown.insert(button);
    fakePlatform->press(button, fakePlatform->mouseX, fakePlatform->mouseY);
}

void GameDriver::releaseMouse(int button) {
    fakePlatform->buttonsDown.erase(button);
    fakePlatform->release(button, fakePlatform->mouseX, fakePlatform->mouseY);
}

// One frame after the move and one after the press let the game see the pointer arrive and the
// button held. The release waits for the caller's next step.
void GameDriver::click(int x, int y, int button) {
    moveMouse(x, y);
    step();
    pressMouse(button);
    step();
    releaseMouse(button);
}

// Move, press and release all land in the same next frame.
void GameDriver::tap(int x, int y, int button) {
    moveMouse(x, y);
    pressMouse(button);
    releaseMouse(button);
}

void GameDriver::pressKey(int code, char16_t character) {
    fakePlatform->keysDown.insert(code);
    fakePlatform->key(code, character, true);
}

void GameDriver::releaseKey(int code, char16_t character) {
    fakePlatform->keysDown.erase(code);
    fakePlatform->key(code, character, false);
}

// The down and up events are queued together; keysDown never holds the key.
void GameDriver::key(int code, char16_t character) {
    fakePlatform->key(code, character, true);
    fakePlatform->key(code, character, false);
}

kx::D GameDriver::state() { return kx->getCurrentStateID(); }

std::array<std::uint8_t, 4> GameDriver::pixel(int x, int y) {
    std::array<std::uint8_t, 4> px{};
    glReadBuffer(GL_BACK);
    glReadPixels(x, HEIGHT - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

std::filesystem::path GameDriver::screenshot(const std::string& screen, int step) {
    return saveFrame(screen + "-" + std::to_string(step));
}

std::filesystem::path GameDriver::saveFrame(const std::string& name) {
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(WIDTH) * HEIGHT * 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    PngPicture picture;
    picture.width = WIDTH;
    picture.height = HEIGHT;
    // PNG colour type 6 at 8-bit depth is RGBA, four bytes per pixel.
    picture.colorType = 6;
    picture.bitDepth = 8;
    // GL's rows run from the bottom.
    const std::size_t row = static_cast<std::size_t>(WIDTH) * 4;
    for (int y = HEIGHT - 1; y >= 0; y--) {
        // Walking y from 767 down to 0 puts the top row first.
        picture.rows.insert(picture.rows.end(), frame.begin() + y * row, frame.begin() + (y + 1) * row);
    }
    std::filesystem::path folder(KX_SCREENS_DIR);
    std::filesystem::create_directories(folder);
    std::filesystem::path file = folder / (name + ".png");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    std::string png = encodePng(picture);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    // Checked after writing, so a failed open or write throws instead of returning the path.
    if (!out) throw std::runtime_error("Cannot write " + file.string());
    return file;
}

}  // namespace kxtest
