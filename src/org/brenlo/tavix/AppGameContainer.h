#pragma once
// The desktop container: creates the display through the platform layer, chooses display modes,
// runs the loop and tears everything down.
#include <functional>
#include <optional>

#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/platform/DisplayMode.h"
#include "org/brenlo/tavix/platform/PictureArea.h"
#include "org/brenlo/tavix/platform/PixelFormat.h"

namespace tavix {

class AppGameContainer : public GameContainer {
public:
    /// 640 by 480, windowed.
    explicit AppGameContainer(std::shared_ptr<Game> game);
    AppGameContainer(std::shared_ptr<Game> game, int width, int height, bool fullscreen);
    /// With an explicit platform, clock and back end (tests, other hosts).
    AppGameContainer(std::shared_ptr<Game> game, int width, int height, bool fullscreen,
                     std::shared_ptr<Platform> platform, std::shared_ptr<Clock> clock,
                     std::shared_ptr<ContainerBackEnd> backEnd);

    int getScreenHeight() override;
    int getScreenWidth() override;
    bool hasFocus() override;
    bool isFullscreen() override;
    bool isMouseGrabbed() override;
    bool isUpdatingOnlyWhenVisible() override { return updateOnlyOnVisible; }
    void reinit() override;
    void setDefaultMouseCursor() override;
    void setFullscreen(bool fullscreen) override;
    void setIcon(const std::string& path) override;
    void setIcons(const std::vector<std::string>& paths) override;
    void setMouseCursor(std::shared_ptr<NativeCursor> cursor, int hotSpotX, int hotSpotY) override;
    void setMouseCursor(const std::string& ref, int hotSpotX, int hotSpotY) override;
    void setMouseCursor(ImageData& data, int hotSpotX, int hotSpotY) override;
    /// The image as it is drawn now, hot spot from its top-left corner.
    void setMouseCursor(Image& image, int hotSpotX, int hotSpotY) override;
    void setMouseGrabbed(bool grabbed) override;
    void setUpdateOnlyWhenVisible(bool on) override { updateOnlyOnVisible = on; }

    /// Tears down the display, then the audio device.
    virtual void destroy();
    /// One frame of the loop.
    virtual void gameLoop();
    virtual void setDisplayMode(int width, int height, bool fullscreen);
    /// A display of `display`'s size (full screen in that mode, or a window of that size) showing the
    /// picture of width by height scaled to fit and centred, black bars beside it; input comes in picture
    /// pixels. Fails as setDisplayMode does.
    virtual void setScaledDisplayMode(int width, int height, const DisplayMode& display, bool fullscreen);
    /// A window for the picture of width by height: of that size when the screen holds it, else scaled
    /// down to the largest window of its shape that the screen holds.
    virtual void setWindowToFit(int width, int height);
    /// The desktop's mode, read when the container was made.
    const DisplayMode& getOriginalDisplayMode() const { return originalDisplayMode; }
    /// Where the picture shows on the display when the display is of another size (scaled to fit).
    const std::optional<PictureArea>& getPictureArea() const { return pictureArea; }
    /// Also points the viewport at the picture's area of the display.
    void initGL() override;
    virtual void setTitle(const std::string& title);
    virtual void setup();
    /// Sets up, runs the loop until it ends, tears down and returns; a failed step is rethrown after the
    /// tear-down. The caller (main) ends the process by returning, so everything unwinds.
    virtual void start();
    /// Whether the game ended on a failure that was logged and not thrown: an update or render that failed,
    /// the game's init, or exitOnFailure. main ends with a non-zero status for it, as for a failure start throws.
    bool endedOnFailure() const { return failed; }
    virtual bool supportsAlphaInBackBuffer() { return alphaSupport; }

    /// The smallest power of two that is at least 2 and not below n.
    static int get2Fold(int n);
    /// Ends the process with the status through the installed hook (std::exit unless a test set another).
    static void exitProcess(int status);
    /// Null goes back to std::exit.
    static void setExitHook(std::function<void(int)> hook);

protected:
    /// Builds a cursor and installs it; any failure is logged and becomes "Failed to set mouse cursor".
    template <class Make>
    void applyCursor(Make make);
    /// Creates the display with the format; true when it was created.
    bool tryCreateDisplay(const PixelFormat& format);

    DisplayMode originalDisplayMode;
    std::optional<DisplayMode> targetDisplayMode;
    bool updateOnlyOnVisible = true;
    bool alphaSupport = false;
    /// Why the desktop's mode could not be read: no display can be opened. Empty when it could.
    std::string noDisplay;
    std::optional<PictureArea> pictureArea;
    // Whether the viewport was pointed at a picture area, which must then be undone.
    bool pictureAreaApplied = false;

    /// Throws "No display could be opened" when there is none.
    void requireDisplay() const;

private:
    friend class ProcessDefaults;
    static std::function<void(int)>& exitHook();
};

}  // namespace tavix
