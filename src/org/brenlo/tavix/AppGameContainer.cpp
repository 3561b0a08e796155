/*
 * Runs a game in a desktop window or full screen through a Platform layer, with a ContainerBackEnd
 * for viewport, textures, icons and audio. Construction first reads the desktop's display mode,
 * keeping any failure in noDisplay, then picks a starting mode with setDisplayMode. start calls
 * setup, which creates the display by falling back from richer pixel formats to plainer ones and
 * from full screen to a window, then initialises the system, controllers and the game. gameLoop
 * then runs each frame until running() turns false. Both normal and thrown ends pass through
 * destroy and StopSignals::closed. Mode changes keep width, height and pictureArea in step with
 * the platform, and a picture area scales a smaller logical picture onto a larger display.
 */
#include "org/brenlo/tavix/AppGameContainer.h"

#include <exception>
#include <cstdlib>

#include "org/brenlo/tavix/ContainerBackEnd.h"
#include "org/brenlo/tavix/Graphics.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/opengl/CursorLoader.h"
#include "org/brenlo/tavix/platform/Platform.h"
#include "org/brenlo/tavix/platform/StopSignals.h"
#include "org/brenlo/tavix/util/Clock.h"
#include "org/brenlo/tavix/util/Log.h"

namespace tavix {

namespace {
const char* flagText(bool flag) { return flag ? "true" : "false"; }

// The platform's desktop mode, asked for once when the first container is made; this brings the
// display layer up early. A failure is only logged here and kept in `failure`: no display can be opened.
DisplayMode desktopMode(Platform& platform, std::string& failure) {
    try {
        return platform.getDesktopDisplayMode();
    } catch (const std::exception& e) {
        Log::error(e);
        failure = e.what();
        // requireDisplay treats an empty noDisplay as a working display, so an empty reason must
        // be replaced.
        if (failure.empty()) failure = "the platform gave no reason";
        return DisplayMode();
    }
}
}  // namespace

AppGameContainer::AppGameContainer(std::shared_ptr<Game> game) : AppGameContainer(std::move(game), 640, 480, false) {}

AppGameContainer::AppGameContainer(std::shared_ptr<Game> game, int width, int height, bool fullscreen)
    : AppGameContainer(std::move(game), width, height, fullscreen, Platform::getDefault(), Clock::getDefault(),
                       getDefaultBackEnd()) {}

AppGameContainer::AppGameContainer(std::shared_ptr<Game> game, int width, int height, bool fullscreen,
                                   std::shared_ptr<Platform> platform, std::shared_ptr<Clock> clock,
                                   std::shared_ptr<ContainerBackEnd> backEnd)
    : GameContainer(std::move(game), std::move(platform), std::move(clock), std::move(backEnd)) {
    // The desktop mode must be read before setDisplayMode, which compares full-screen modes
    // against its depth and rate and checks noDisplay.
    originalDisplayMode = desktopMode(*this->platform, noDisplay);
    setDisplayMode(width, height, fullscreen);
}

int AppGameContainer::getScreenHeight() { return originalDisplayMode.getHeight(); }
int AppGameContainer::getScreenWidth() { return originalDisplayMode.getWidth(); }
bool AppGameContainer::hasFocus() { return platform->isActive(); }
bool AppGameContainer::isFullscreen() { return platform->isFullscreen(); }
bool AppGameContainer::isMouseGrabbed() { return platform->isGrabbed(); }
void AppGameContainer::setMouseGrabbed(bool grabbed) { platform->setGrabbed(grabbed); }

void AppGameContainer::initGL() {
    GameContainer::initGL();
    // An area that was applied but is now gone is passed as the empty optional once, to undo it,
    // and the flag is then cleared.
    if (pictureArea || pictureAreaApplied) {
        backEnd->setViewport(pictureArea);
        pictureAreaApplied = pictureArea.has_value();
    }
}

void AppGameContainer::setTitle(const std::string& title) { platform->setTitle(title); }

std::function<void(int)>& AppGameContainer::exitHook() {
    // A function-local static is created on first use and shared by the whole process.
    static std::function<void(int)> hook;
    return hook;
}

void AppGameContainer::exitProcess(int status) {
    if (exitHook()) {
        exitHook()(status);
    } else {
        // std::exit does not unwind the caller's stack, so objects with automatic storage are not
        // destroyed.
        std::exit(status);
    }
}

void AppGameContainer::setExitHook(std::function<void(int)> hook) { exitHook() = std::move(hook); }

// Example: n = 100 doubles 2, 4, ..., 128 and returns 128; any n up to 2 returns 2; 128 returns
// 128.
int AppGameContainer::get2Fold(int n) {
    int value = 2;
    while (value < n) value *= 2;
    return value;
}

void AppGameContainer::requireDisplay() const {
    if (!noDisplay.empty()) throw TavixException("No display could be opened: " + noDisplay);
}

void AppGameContainer::setDisplayMode(int width, int height, bool fullscreen) {
    // A set picture area blocks the early return, so asking for the same size again still leaves
    // scaled mode.
    if (this->width == width && this->height == height && isFullscreen() == fullscreen && !pictureArea) return;
    // Without a display there are no modes to look for: say so rather than name a missing mode.
    if (fullscreen) requireDisplay();

    targetDisplayMode.reset();
    std::optional<DisplayMode> candidate;
    if (fullscreen) {
        int freq = 0;
        // Among modes of the exact size, the first becomes the candidate; later ones replace it
        // only with more bits per pixel at a rate not below the candidate's.
        for (const DisplayMode& mode : platform->getAvailableDisplayModes()) {
            if (mode.getWidth() != width || mode.getHeight() != height) continue;
            if (!candidate ||
                (mode.getFrequency() >= freq && mode.getBitsPerPixel() > candidate->getBitsPerPixel())) {
                candidate = mode;
                freq = mode.getFrequency();
            }
            // The desktop's own depth and rate win at once: no mode switch of the monitor.
            if (mode.getBitsPerPixel() == originalDisplayMode.getBitsPerPixel() &&
                mode.getFrequency() == originalDisplayMode.getFrequency()) {
                candidate = mode;
                break;
            }
        }
    } else {
        // A window takes any size; no listed mode is needed.
        candidate = DisplayMode(width, height);
    }
    if (!candidate) {
        throw TavixException("Failed to find value mode: " + std::to_string(width) + "x" + std::to_string(height) +
                             " fs=" + flagText(fullscreen));
    }
    targetDisplayMode = candidate;

    try {
        // Width and height are recorded before the platform calls, so they keep the new values
        // even if one of those calls throws.
        this->width = width;
        this->height = height;
        pictureArea.reset();
        // Clears any scaled-mode area on both sides before the new mode is applied.
        platform->setPictureArea(std::nullopt);
        platform->setDisplayMode(*candidate);
        platform->setFullscreen(fullscreen);
        if (platform->isDisplayCreated()) {
            // Before setup creates the display, only the platform's settings change; GL state is
            // rebuilt only once a display exists.
            initGL();
            enterOrtho();
        }
        if (candidate->getBitsPerPixel() == 16) backEnd->setTexture16Bit();
    } catch (const std::exception&) {
        // throw_with_nested keeps the platform's exception inside the TavixException, so its
        // reason stays readable.
        std::throw_with_nested(TavixException("Unable to setup mode " + std::to_string(width) + "x" + std::to_string(height) +
                                 " fullscreen=" + flagText(fullscreen)));
    }
    getDelta();
}

void AppGameContainer::setScaledDisplayMode(int width, int height, const DisplayMode& display, bool fullscreen) {
    // Unlike setDisplayMode, this requires a display even for a window.
    requireDisplay();
    targetDisplayMode = display;
    try {
        this->width = width;
        this->height = height;
        // width and height stay the game's logical size; only the display takes the fitted size.
        pictureArea = PictureArea::fit(width, height, display.getWidth(), display.getHeight());
        platform->setPictureArea(pictureArea);
        platform->setDisplayMode(display);
        platform->setFullscreen(fullscreen);
        if (platform->isDisplayCreated()) {
            initGL();
            enterOrtho();
        }
    } catch (const std::exception&) {
        std::throw_with_nested(TavixException("Unable to setup mode " + std::to_string(display.getWidth()) + "x" +
                                              std::to_string(display.getHeight()) + " fullscreen=" +
                                              flagText(fullscreen)));
    }
    getDelta();
}

void AppGameContainer::setWindowToFit(int width, int height) {
    int screenWidth = originalDisplayMode.getWidth();
    int screenHeight = originalDisplayMode.getHeight();
    // Example: an 800 by 600 window on a 1920 by 1080 desktop takes the plain path; so does any
    // size when the desktop size could not be read.
    if (screenWidth <= 0 || screenHeight <= 0 || (width <= screenWidth && height <= screenHeight)) {
        setDisplayMode(width, height, false);
        return;
    }
    PictureArea fitted = PictureArea::fit(width, height, screenWidth, screenHeight);
    Log::warn("A " + std::to_string(width) + "x" + std::to_string(height) + " window is larger than the " +
              std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + " screen; it is scaled to " +
              std::to_string(fitted.width) + "x" + std::to_string(fitted.height));
    setScaledDisplayMode(width, height, DisplayMode(fitted.width, fitted.height), false);
}

void AppGameContainer::setFullscreen(bool fullscreen) {
    if (isFullscreen() == fullscreen) return;
    if (fullscreen) {
        // Entering full screen searches for a mode again at the current size.
        setDisplayMode(width, height, true);
    } else {
        try {
            // Leaving full screen only clears the platform flag and keeps the current mode.
            platform->setFullscreen(false);
        } catch (const std::exception&) {
            std::throw_with_nested(TavixException(std::string("Unable to set fullscreen=") + flagText(fullscreen)));
        }
    }
    getDelta();
}

void AppGameContainer::setIcon(const std::string& path) { setIcons({path}); }

void AppGameContainer::setIcons(const std::vector<std::string>& paths) {
    std::vector<IconImage> icons;
    // Every icon is loaded before any is set, so one bad file leaves the old icons in place.
    for (const std::string& path : paths) {
        try {
            icons.push_back(backEnd->loadIcon(path));
        } catch (const std::exception& e) {
            Log::error(e);
            // The report names the file.
            throw TavixException("Failed to set the icon", std::make_exception_ptr(TavixException(
                                                               "Failed to load icon from: " + path,
                                                               std::current_exception())));
        }
    }
    platform->setIcons(icons);
}

template <class Make>
void AppGameContainer::applyCursor(Make make) {
    try {
        // make runs inside the try, so failures while building the cursor are wrapped too, not
        // only installing it.
        platform->setNativeCursor(make());
    } catch (const std::exception& e) {
        Log::error("Failed to load and apply cursor.", e);
        std::throw_with_nested(TavixException("Failed to set mouse cursor"));
    }
}

void AppGameContainer::setMouseCursor(std::shared_ptr<NativeCursor> cursor, int hotSpotX, int hotSpotY) {
    // The lambdas capture by reference; applyCursor calls them before returning, so the references
    // are still valid.
    applyCursor([&] { return cursor; });
}

void AppGameContainer::setMouseCursor(const std::string& ref, int hotSpotX, int hotSpotY) {
    applyCursor([&] { return CursorLoader::get().getCursor(ref, hotSpotX, hotSpotY); });
}

void AppGameContainer::setMouseCursor(ImageData& data, int hotSpotX, int hotSpotY) {
    applyCursor([&] { return CursorLoader::get().getCursor(data, hotSpotX, hotSpotY); });
}

void AppGameContainer::setMouseCursor(Image& image, int hotSpotX, int hotSpotY) {
    applyCursor([&] {
        // Drawn flipped into a power-of-two scratch image, its rows come back bottom row first.
        Image scratch(get2Fold(image.getWidth()), get2Fold(image.getHeight()));
        std::vector<std::uint8_t> bytes;
        try {
            std::shared_ptr<Graphics> g = scratch.getGraphics();
            g->drawImage(*image.getFlippedCopy(false, true), 0, 0);
            g->flush();
            bytes = scratch.getTexture()->getTextureData();
        } catch (...) {
            // The scratch image is destroyed explicitly on the failure path as well as after
            // success.
            scratch.destroy();
            throw;
        }
        int width = scratch.getWidth();
        scratch.destroy();
        // The row length is the scratch width, while the height is the image's, so only the
        // image's rows are used.
        return CursorLoader::get().getCursor(bytes, hotSpotX, hotSpotY, width, image.getHeight());
    });
}

void AppGameContainer::setDefaultMouseCursor() {
    try {
        // Unlike setMouseCursor, a failed reset is only logged.
        platform->setNativeCursor(nullptr);
    } catch (const std::exception& e) {
        Log::error("Failed to reset mouse cursor", e);
    }
}

bool AppGameContainer::tryCreateDisplay(const PixelFormat& format) {
    PixelFormat shared = format;
    shared.sharedWith = SHARED_DRAWABLE.get();
    platform->createDisplay(shared);
    return platform->isDisplayCreated();
}

void AppGameContainer::setup() {
    requireDisplay();
    // A container whose mode was never chosen falls back to 640 by 480 in a window.
    if (!targetDisplayMode) setDisplayMode(640, 480, false);

    platform->setTitle(game->getTitle());

    Log::info("Navrel Version: " + platform->getVersion());
    Log::info("OriginalDisplayMode: " + originalDisplayMode.toString());
    // A failed change leaves no target when setup's own mode is already set.
    Log::info("TargetDisplayMode: " + (targetDisplayMode ? targetDisplayMode->toString() : std::string("null")));

    int stencilBits = stencil ? 8 : 0;
    PixelFormat best;
    best.alphaBits = 8;
    best.depthBits = 8;
    best.stencilBits = stencilBits;
    best.samples = samples;
    try {
        // Fallback order: the requested samples, then the same format with no samples, then the
        // platform defaults; each failed try destroys the display before the next.
        tryCreateDisplay(best);
        // Set only when the first, multisampled format succeeds.
        supportsMultiSample_ = true;
    } catch (const std::exception&) {
        platform->destroyDisplay();
        PixelFormat plain = best;
        plain.samples = 0;
        try {
            tryCreateDisplay(plain);
            alphaSupport = false;
        } catch (const std::exception&) {
            platform->destroyDisplay();
            try {
                tryCreateDisplay(PixelFormat::defaults());
            } catch (const std::exception& e) {
                // The last failure is only logged; the checks below decide whether setup can go
                // on.
                Log::error(e);
            }
        }
    }
    if (!platform->isDisplayCreated() && platform->isFullscreen()) {
        // Full screen may be refused where a window is not.
        Log::warn("Full screen could not be opened; trying a window");
        platform->destroyDisplay();
        try {
            // Retries as a window at the same logical size, scaled down when the screen is
            // smaller.
            setWindowToFit(width, height);
            tryCreateDisplay(PixelFormat::defaults());
        } catch (const std::exception& e) {
            Log::error(e);
        }
    }

    if (!platform->isDisplayCreated()) throw TavixException("Failed to initialise the Navrel display");

    initSystem();
    enterOrtho();

    try {
        // Controllers are optional: a failure is logged and setup continues.
        getInput()->initControllers();
    } catch (const std::exception&) {
        Log::info("Controllers not available");
    }

    try {
        // Only TavixException is kept here; other exceptions leave setup, and start tears down and
        // rethrows them.
        game->init(*this);
    } catch (const TavixException& e) {
        Log::error(e);
        // With running_ false, start's loop never calls gameLoop and goes straight to the
        // tear-down.
        running_ = false;
        failed = true;
    }
}

void AppGameContainer::gameLoop() {
    int delta = getDelta();
    if (!platform->isVisible() && updateOnlyOnVisible) {
        // A hidden window skips the update and render and waits 100 ms instead.
        platform->sleep(100);
    } else {
        try {
            updateAndRender(delta);
        } catch (const std::exception& e) {
            // Any failure ends the loop, not only the engine's own; start then tears down the display and sound.
            Log::error(e);
            running_ = false;
            failed = true;
            // Returning here skips the FPS count and the platform update for this frame.
            return;
        }
    }

    updateFPS();
    platform->update();

    // Closing needs both a close request from the platform and the game's agreement.
    if (platform->isCloseRequested() && game->closeRequested()) running_ = false;
}

void AppGameContainer::destroy() {
    platform->destroyDisplay();
    backEnd->destroyAudio();
}

void AppGameContainer::start() {
    try {
        setup();
        getDelta();
        while (running()) gameLoop();
    } catch (...) {
        destroy();
        StopSignals::closed();
        // A bare throw rethrows the original exception with its type intact.
        throw;
    }
    destroy();
    // What follows is the process's own exit (the sanitizers' leak check among it), not the game's close.
    StopSignals::closed();
}

void AppGameContainer::reinit() {
    // Drops the back end's textures and sounds, then repeats setup's system init, ortho setup and
    // game init with the same failure handling.
    backEnd->clearTextures();
    backEnd->clearSounds();
    initSystem();
    enterOrtho();
    try {
        game->init(*this);
    } catch (const TavixException& e) {
        Log::error(e);
        running_ = false;
        failed = true;
    }
}

}  // namespace tavix
