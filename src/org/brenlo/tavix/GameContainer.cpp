/*
 * Implements the container's frame loop and its helpers. The constructor stamps the starting time,
 * so the first delta is measured from creation. initSystem runs initGL (display, input handler,
 * game registered as input listener), then sets the volumes and makes the drawing context. Each
 * frame, updateAndRender polls input and music, hands the accumulated milliseconds to the game's
 * update in slices bounded by the logic intervals, renders when focused or always-render is on,
 * and syncs the frame rate. The platform, clock and back end are the process-wide defaults unless
 * passed in.
 */
#include "org/brenlo/tavix/GameContainer.h"

#include <exception>
#include <charconv>
#include <optional>
#include <sstream>

#include "org/brenlo/tavix/ContainerBackEnd.h"
#include "org/brenlo/tavix/DefaultContainerBackEnd.h"
#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/opengl/CursorLoader.h"
#include "org/brenlo/tavix/platform/Platform.h"
#include "org/brenlo/tavix/util/Clock.h"
#include "org/brenlo/tavix/util/Log.h"
#include "org/brenlo/tavix/util/ResourceException.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"

namespace tavix {

bool GameContainer::stencil = false;
std::shared_ptr<PBuffer> GameContainer::SHARED_DRAWABLE;

void GameContainer::enableSharedContext() {
    try {
        SHARED_DRAWABLE = Platform::getDefault()->createPbuffer(64, 64, false);
    } catch (const std::exception&) {
        // The caught exception is kept as the cause of the new one.
        throw TavixException("Unable to create the pbuffer used for shard context, buffers not supported",
                             std::current_exception());
    }
}

namespace {
std::shared_ptr<ContainerBackEnd>& installedBackEnd() {
    // Made on first use and kept for the rest of the process.
    static std::shared_ptr<ContainerBackEnd> backEnd = std::make_shared<DefaultContainerBackEnd>();
    return backEnd;
}

// Java-style properties text: "key=value" or "key: value" lines, '#' and '!' comments.
std::optional<std::string> propertyValue(std::istream& in, const std::string& key) {
    std::string line;
    while (std::getline(in, line)) {
        // Leading blanks are skipped. Blank lines and lines starting with '#' or '!' are ignored.
        size_t start = line.find_first_not_of(" \t\f\r");
        if (start == std::string::npos || line[start] == '#' || line[start] == '!') continue;
        // The key ends at the first '=', ':', space or tab.
        size_t sep = line.find_first_of("=: \t", start);
        std::string name = line.substr(start, sep == std::string::npos ? std::string::npos : sep - start);
        if (name != key) continue;
        // A key alone on its line has an empty value.
        if (sep == std::string::npos) return std::string();
        // Skips blanks, then one '=' or ':', then more blanks. So "build = 42", "build:42" and
        // "build 42" all yield "42".
        size_t value = line.find_first_not_of(" \t", sep);
        if (value != std::string::npos && (line[value] == '=' || line[value] == ':')) value++;
        value = line.find_first_not_of(" \t", value);
        if (value == std::string::npos) return std::string();
        // Trailing blanks and a CR are dropped; escapes and continuation lines are not handled.
        size_t end = line.find_last_not_of(" \t\r");
        return line.substr(value, end - value + 1);
    }
    // The first line with the key wins; if no line has it, the result is nullopt.
    return std::nullopt;
}
}  // namespace

std::shared_ptr<ContainerBackEnd> GameContainer::getDefaultBackEnd() { return installedBackEnd(); }

void GameContainer::setDefaultBackEnd(std::shared_ptr<ContainerBackEnd> backEnd) {
    // Containers already made keep the back end they took.
    installedBackEnd() = backEnd ? std::move(backEnd) : std::make_shared<DefaultContainerBackEnd>();
}

GameContainer::GameContainer(std::shared_ptr<Game> game)
    : GameContainer(std::move(game), Platform::getDefault(), Clock::getDefault(), getDefaultBackEnd()) {}

GameContainer::GameContainer(std::shared_ptr<Game> game, std::shared_ptr<Platform> platform,
                             std::shared_ptr<Clock> clock, std::shared_ptr<ContainerBackEnd> backEnd)
    : platform(std::move(platform)), clock(std::move(clock)), backEnd(std::move(backEnd)), game(std::move(game)) {
    // Checked before anything else in the container uses it.
    if (!this->backEnd) throw TavixException("No container back end installed");
    // Starts the delta clock here, so the first getDelta covers the time since construction.
    lastFrame = getTime();
    // Called only for its log line; the number is not kept.
    getBuildVersion();
    Log::checkVerboseLogSetting();
}

GameContainer::~GameContainer() = default;

int GameContainer::getBuildVersion() {
    try {
        auto in = ResourceLoader::getResourceAsStream("version");
        auto text = propertyValue(*in, "build");
        // A missing or empty build value gives -1.
        if (!text || text->empty()) return -1;
        int build = 0;
        const char* first = text->data();
        const char* last = first + text->size();
        // from_chars rejects a leading '+', so one is skipped by hand. "+17" reads as 17, while
        // "17a" gives -1 because parsing stops before the 'a'.
        if (*first == '+') first++;
        auto [end, ec] = std::from_chars(first, last, build);
        if (ec != std::errc() || end != last) return -1;
        Log::info("Tavix Build #" + std::to_string(build));
        return build;
    } catch (const std::exception&) {
        return -1;
    }
}

int64_t GameContainer::getTime() { return clock->millis(); }

int GameContainer::getDelta() {
    int64_t time = getTime();
    // Narrowed to int and measured from the previous call, or from construction on the first call.
    int delta = static_cast<int>(time - lastFrame);
    lastFrame = time;
    return delta;
}

void GameContainer::updateFPS() {
    // Once more than 1000 ms have passed since the last roll-over, that window's frame count
    // becomes the shown FPS and counting restarts. The frame that rolls over counts toward the new
    // window.
    if (getTime() - lastFPS > 1000) {
        lastFPS = getTime();
        recordedFPS = fps;
        fps = 0;
    }
    fps++;
}

void GameContainer::sleep(int ms) {
    // Polls the container's clock rather than sleeping once, so the wait follows whatever clock
    // was given.
    int64_t target = getTime() + ms;
    while (getTime() < target) platform->sleep(1);
}

void GameContainer::exit() { running_ = false; }

void GameContainer::exitOnFailure() {
    running_ = false;
    failed = true;
}

float GameContainer::getAspectRatio() {
    if (getHeight() == 0) return 0.0f;
    return static_cast<float>(getWidth() / getHeight());
}

void GameContainer::setDefaultFont(std::shared_ptr<Font> font) {
    // A null font is refused with a warning, and the current font stays.
    if (font) {
        defaultFont = std::move(font);
    } else {
        Log::warn("Please provide a non null font");
    }
}

void GameContainer::setVSync(bool on) {
    vsync = on;
    // 1 waits for one vertical refresh per buffer swap; 0 does not wait.
    platform->setSwapInterval(on ? 1 : 0);
}

void GameContainer::setVerbose(bool on) { Log::setVerbose(on); }

void GameContainer::setMusicOn(bool on) { backEnd->setMusicOn(on); }
void GameContainer::setSoundOn(bool on) { backEnd->setSoundOn(on); }
bool GameContainer::isMusicOn() { return backEnd->isMusicOn(); }
bool GameContainer::isSoundOn() { return backEnd->isSoundOn(); }
void GameContainer::setMusicVolume(float volume) { backEnd->setMusicVolume(volume); }
float GameContainer::getMusicVolume() { return backEnd->getMusicVolume(); }
void GameContainer::setSoundVolume(float volume) { backEnd->setSoundVolume(volume); }
float GameContainer::getSoundVolume() { return backEnd->getSoundVolume(); }

void GameContainer::setAnimatedMouseCursor(const std::string& ref, int x, int y, int width, int height,
                                           const std::vector<int>& delays) {
    std::shared_ptr<NativeCursor> cursor;
    try {
        cursor = CursorLoader::get().getAnimatedCursor(ref, x, y, width, height, delays);
    } catch (const std::exception&) {
        // The loader's exception is nested inside the new one.
        std::throw_with_nested(TavixException("Failed to set mouse cursor"));
    }
    setMouseCursor(cursor, x, y);
}

void GameContainer::enterOrtho() { enterOrtho(width, height); }

void GameContainer::enterOrtho(int width, int height) { backEnd->enterOrtho(width, height); }

void GameContainer::initSystem() {
    // initGL creates the display and the input handler before the drawing context is made. The
    // volumes go to the sound store through the back end.
    initGL();
    setMusicVolume(1.0f);
    setSoundVolume(1.0f);
    graphics = backEnd->createGraphics(width, height);
    // A back end may return null, leaving no drawing context and no default font; the frame loop
    // then skips drawing and the FPS text.
    if (graphics) defaultFont = backEnd->getFont(*graphics);
}

void GameContainer::initGL() {
    Log::info("Starting display " + std::to_string(width) + "x" + std::to_string(height));
    backEnd->initDisplay(width, height);
    // Created on the first call only. A later display re-creation reuses it and re-initialises it
    // with the new height.
    if (!input) input = std::make_unique<Input>(height, platform, clock);
    input->init(height);
    // Registered exactly once, however often the display is re-created.
    if (auto listener = std::dynamic_pointer_cast<InputListener>(game)) {
        input->removeListener(listener);
        input->addListener(listener);
    }
    // On first set-up graphics is still null here, because initSystem makes it afterwards;
    // re-creations resize the existing context.
    if (graphics) backEnd->setGraphicsDimensions(*graphics, getWidth(), getHeight());
}

void GameContainer::updateAndRender(int delta) {
    // Smoothing replaces the measured delta with the average frame length of the last second, so
    // 60 FPS gives 16. Until the first FPS roll-over, recordedFPS is 0 and the real delta is kept.
    if (smoothDeltas && recordedFPS != 0) delta = 1000 / recordedFPS;

    // Input is polled before update, so the game sees this frame's events.
    input->poll(width, height);
    backEnd->pollMusic(delta);

    try {
        if (paused) {
            // A paused game still gets update calls, with 0 ms, and stored time does not grow.
            game->update(*this, 0);
        } else {
            storedDelta += delta;
            // Time collects until it reaches the minimum interval. With a minimum of 10 and 4 ms
            // frames, update runs every third frame with 12.
            if (storedDelta >= minimumLogicInterval) {
                if (maximumLogicInterval == 0) {
                    game->update(*this, static_cast<int>(storedDelta));
                    storedDelta = 0;
                } else {
                    // Worked: max 10, min 1, stored 25 gives two updates of 10, then the remainder
                    // 5 exceeds 1, so a third update of 5 and nothing is kept. With stored 21, the
                    // remainder 1 is not above the minimum, so 1 ms carries over.
                    int64_t cycles = storedDelta / maximumLogicInterval;
                    for (int64_t i = 0; i < cycles; i++) game->update(*this, static_cast<int>(maximumLogicInterval));
                    int remainder = static_cast<int>(storedDelta % maximumLogicInterval);
                    if (remainder > minimumLogicInterval) {
                        game->update(*this, remainder);
                        storedDelta = 0;
                    } else {
                        storedDelta = remainder;
                    }
                }
            }
        }
    } catch (const ResourceException&) {
        // A damaged file, not the game's code: its own line names it.
        throw;
    } catch (const std::exception& e) {
        // Logged here, then rethrown inside a TavixException that names update as the failing
        // phase.
        Log::error(e);
        std::throw_with_nested(TavixException("Game.update() failure - check the game code."));
    }

    // Drawing is skipped while unfocused unless always-render is on; update has already run above.
    if (hasFocus() || alwaysRender) {
        if (clearEachFrame) backEnd->clear();
        // Each frame starts from identity and a default drawing context, so state left by the
        // previous render does not carry over.
        backEnd->resetModelView();
        if (graphics) backEnd->resetGraphics(*graphics);
        try {
            if (graphics) game->render(*this, *graphics);
        } catch (const ResourceException&) {
            throw;
        } catch (const std::exception& e) {
            Log::error(e);
            std::throw_with_nested(TavixException("Game.render() failure - check the game code."));
        }
        // The transform is reset before the FPS text, so the text lands at 10,10 whatever
        // transform the game left behind.
        if (graphics) backEnd->resetTransform(*graphics);
        if (showFPS && defaultFont) backEnd->drawString(*defaultFont, 10, 10, "FPS: " + std::to_string(recordedFPS));
        backEnd->flush();
    }

    // -1 skips the sync; otherwise the platform paces frames to targetFPS.
    if (targetFPS != -1) platform->sync(targetFPS);
}

}  // namespace tavix
