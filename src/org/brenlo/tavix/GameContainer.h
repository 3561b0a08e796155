#pragma once
// Owns the clock, the frame counter, the input handler and the drawing context, and drives one Game
// through the main loop. AppGameContainer adds the desktop display.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "org/brenlo/tavix/Game.h"
#include "org/brenlo/tavix/Input.h"
#include "org/brenlo/tavix/gui/GUIContext.h"

namespace tavix {

class Clock;
class ContainerBackEnd;
class Font;
class Graphics;
class Image;
class ImageData;
class NativeCursor;
class PBuffer;
class Platform;

class GameContainer : public GUIContext {
public:
    ~GameContainer() override;
    GameContainer(const GameContainer&) = delete;
    GameContainer& operator=(const GameContainer&) = delete;

    /// The ones installed for the process unless a container was given others.
    static std::shared_ptr<ContainerBackEnd> getDefaultBackEnd();
    /// Installs the back end new containers take; null goes back to the default.
    static void setDefaultBackEnd(std::shared_ptr<ContainerBackEnd> backEnd);

    virtual void enterOrtho();
    virtual void enterOrtho(int width, int height);
    /// Ends the loop after the current frame.
    virtual void exit();
    /// Ends the loop after the current frame as a failure the caller has logged, as a failed update does.
    virtual void exitOnFailure();
    virtual bool getAlwaysRender() { return alwaysRender; }
    /// Integer quotient of width by height, so 1024 by 768 gives 1.
    virtual float getAspectRatio();
    std::shared_ptr<Font> getDefaultFont() override { return defaultFont; }
    /// Milliseconds since the previous call.
    virtual int getDelta();
    virtual int getFPS() { return recordedFPS; }
    /// The drawing context; null before the display exists.
    virtual Graphics* getGraphics() { return graphics.get(); }
    int getHeight() override { return height; }
    /// The input handler; null before the display exists.
    Input* getInput() override { return input.get(); }
    virtual float getMusicVolume();
    virtual int getSamples() { return samples; }
    int getScreenHeight() override = 0;
    int getScreenWidth() override = 0;
    virtual float getSoundVolume();
    /// The monotonic clock in milliseconds.
    int64_t getTime() override;
    int getWidth() override { return width; }
    virtual bool hasFocus() = 0;
    virtual void initGL();
    virtual void initSystem();
    virtual bool isFullscreen() { return false; }
    virtual bool isMouseGrabbed() = 0;
    virtual bool isMusicOn();
    virtual bool isPaused() { return paused; }
    virtual bool isShowingFPS() { return showFPS; }
    virtual bool isSoundOn();
    virtual bool isUpdatingOnlyWhenVisible() { return true; }
    virtual bool isVSyncRequested() { return vsync; }
    /// The zone is not used by the container.
    template <class Zone>
    void pause(const Zone&) { paused = true; }
    template <class Zone>
    void resume(const Zone&) { paused = false; }
    virtual void reinit() {}
    virtual bool running() { return running_; }
    virtual void setAlwaysRender(bool on) { alwaysRender = on; }
    virtual void setClearEachFrame(bool on) { clearEachFrame = on; }
    virtual void setDefaultFont(std::shared_ptr<Font> font);
    void setDefaultMouseCursor() override = 0;
    /// Kept for callers: start always returns, and main ends the process by returning.
    virtual void setForceExit(bool on) { forceExit = on; }
    virtual void setFullscreen(bool fullscreen) {}
    virtual void setIcon(const std::string& path) = 0;
    virtual void setIcons(const std::vector<std::string>& paths) = 0;
    virtual void setMaximumLogicUpdateInterval(int interval) { maximumLogicInterval = interval; }
    virtual void setMinimumLogicUpdateInterval(int interval) { minimumLogicInterval = interval; }
    void setMouseCursor(std::shared_ptr<NativeCursor> cursor, int hotSpotX, int hotSpotY) override = 0;
    /// A cursor from the image resource ref, hot spot from its top-left corner.
    void setMouseCursor(const std::string& ref, int hotSpotX, int hotSpotY) override = 0;
    void setMouseCursor(ImageData& data, int hotSpotX, int hotSpotY) override = 0;
    virtual void setMouseCursor(Image& image, int hotSpotX, int hotSpotY) = 0;
    /// Frames of width by height from the sheet at ref, one delay (ms) per frame.
    virtual void setAnimatedMouseCursor(const std::string& ref, int x, int y, int width, int height,
                                        const std::vector<int>& delays);
    virtual void setMouseGrabbed(bool grabbed) = 0;
    virtual void setMultiSample(int samples) { this->samples = samples; }
    virtual void setMusicOn(bool on);
    virtual void setMusicVolume(float volume);
    virtual void setPaused(bool on) { paused = on; }
    virtual void setShowFPS(bool on) { showFPS = on; }
    virtual void setSmoothDeltas(bool on) { smoothDeltas = on; }
    virtual void setSoundOn(bool on);
    virtual void setSoundVolume(float volume);
    /// -1 switches the frame-rate sync off.
    virtual void setTargetFrameRate(int fps) { targetFPS = fps; }
    virtual void setUpdateOnlyWhenVisible(bool on) {}
    virtual void setVSync(bool on);
    virtual void setVerbose(bool on);
    /// Sleeps in 1 ms steps until ms have passed on the clock.
    virtual void sleep(int ms);
    virtual bool supportsMultiSample() { return supportsMultiSample_; }
    /// One frame's input, music, update and render phases, then the frame-rate sync. A failure of the game's
    /// update or render is logged and replaced by one that blames the game's code, but for a ResourceException
    /// (a damaged file), which passes as it is.
    virtual void updateAndRender(int delta);
    virtual void updateFPS();

    Game& getGame() { return *game; }
    Platform& getPlatform() { return *platform; }
    /// The build number from the resource "version", or -1.
    static int getBuildVersion();
    /// Displays created from now on ask for 8 stencil bits.
    static void enableStencil() { stencil = true; }
    /// Creates the 64 by 64 pbuffer whose context later displays share; fails where there are no pbuffers.
    static void enableSharedContext();
    static std::shared_ptr<PBuffer> getSharedContext() { return SHARED_DRAWABLE; }

protected:
    /// Takes the process-wide platform, clock and back end.
    explicit GameContainer(std::shared_ptr<Game> game);
    GameContainer(std::shared_ptr<Game> game, std::shared_ptr<Platform> platform, std::shared_ptr<Clock> clock,
                  std::shared_ptr<ContainerBackEnd> backEnd);

    std::shared_ptr<Platform> platform;
    std::shared_ptr<Clock> clock;
    std::shared_ptr<ContainerBackEnd> backEnd;

    int64_t lastFrame = 0;
    int64_t lastFPS = 0;
    int recordedFPS = 0;
    int fps = 0;
    bool running_ = true;
    /// The loop ended, or the game's init failed, on a failure that was logged and not thrown.
    bool failed = false;
    int width = 0;
    int height = 0;
    std::shared_ptr<Game> game;
    std::shared_ptr<Font> defaultFont;
    std::shared_ptr<Graphics> graphics;
    std::unique_ptr<Input> input;
    int targetFPS = -1;
    bool showFPS = true;
    int64_t minimumLogicInterval = 1;
    int64_t storedDelta = 0;
    int64_t maximumLogicInterval = 0;
    bool clearEachFrame = true;
    bool paused = false;
    bool forceExit = true;
    bool vsync = false;
    bool smoothDeltas = false;
    int samples = 0;
    bool supportsMultiSample_ = false;
    bool alwaysRender = false;

    static bool stencil;
    static std::shared_ptr<PBuffer> SHARED_DRAWABLE;
};

}  // namespace tavix
