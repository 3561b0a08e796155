#pragma once
// What the container needs of drawing and sound, behind one seam: the real one goes through the
// render back end, the drawing context and the sound store; frame-loop tests use a recording one.
#include <memory>
#include <optional>
#include <string>

#include "org/brenlo/tavix/platform/IconImage.h"
#include "org/brenlo/tavix/platform/PictureArea.h"

namespace tavix {

class Font;
class Graphics;

class ContainerBackEnd {
public:
    virtual ~ContainerBackEnd() = default;

    /// Viewport and projection for a display of this size.
    virtual void initDisplay(int width, int height) = 0;
    virtual void enterOrtho(int width, int height) = 0;
    /// After initDisplay: the picture is drawn into that area of the display (the viewport); none: the
    /// display is the picture.
    virtual void setViewport(const std::optional<PictureArea>& area) = 0;
    /// Clears colour and depth.
    virtual void clear() = 0;
    /// Model-view back to identity.
    virtual void resetModelView() = 0;
    /// Sends what was queued to the GL.
    virtual void flush() = 0;

    /// A drawing context of this size; may be null where no drawing is possible.
    virtual std::shared_ptr<Graphics> createGraphics(int width, int height) = 0;
    virtual void setGraphicsDimensions(Graphics& g, int width, int height) = 0;
    /// Transform, font and line width back to their defaults, anti-aliasing off.
    virtual void resetGraphics(Graphics& g) = 0;
    virtual void resetTransform(Graphics& g) = 0;
    /// The context's current font.
    virtual std::shared_ptr<Font> getFont(Graphics& g) = 0;
    /// Draws the frame counter text.
    virtual void drawString(Font& font, float x, float y, const std::string& text) = 0;

    // Sound.
    virtual void pollMusic(int delta) = 0;
    virtual void setMusicOn(bool on) = 0;
    virtual void setSoundOn(bool on) = 0;
    virtual bool isMusicOn() = 0;
    virtual bool isSoundOn() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual float getMusicVolume() = 0;
    virtual void setSoundVolume(float volume) = 0;
    virtual float getSoundVolume() = 0;
    /// Closes the audio device at the end of the run.
    virtual void destroyAudio() = 0;
    /// Forgets all sounds (a display re-creation).
    virtual void clearSounds() = 0;
    /// Forgets all textures (a display re-creation).
    virtual void clearTextures() = 0;
    /// Decodes a window icon: ".tga" with the TGA decoder flipped, anything else with the general reader.
    virtual IconImage loadIcon(const std::string& path) = 0;
    /// The texture loader's 16-bit mode for 16-bit displays.
    virtual void setTexture16Bit() = 0;
};

}  // namespace tavix
