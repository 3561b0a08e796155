#pragma once
// The drawing context: current colour, font, line width, antialiasing, blend mode, the scissor clip,
// the world clip and the transform stack. Exactly one context is current; every operation that talks to
// OpenGL first makes its own context current, so an off-screen context can bind its target when it
// takes over. All OpenGL traffic goes through the render back end.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "org/brenlo/tavix/Color.h"
#include "org/brenlo/tavix/Font.h"
#include "org/brenlo/tavix/geom/Rectangle.h"

namespace tavix {

class Animation;
class Image;
class LineStripRenderer;
class SGL;
class Shape;
class ShapeFill;

class Graphics {
public:
    static constexpr int MODE_NORMAL = 1;
    static constexpr int MODE_ALPHA_MAP = 2;
    static constexpr int MODE_ALPHA_BLEND = 3;
    static constexpr int MODE_COLOR_MULTIPLY = 4;
    static constexpr int MODE_ADD = 5;
    static constexpr int MODE_SCREEN = 6;
    /// Segments of arcs, ovals and rounded corners when the caller gives none.
    static constexpr int DEFAULT_SEGMENTS = 50;
    static constexpr const char* DEFAULT_FONT_FILE = "resources/data/defaultfont.fnt";
    static constexpr const char* DEFAULT_FONT_IMAGE = "resources/data/defaultfont.png";

    /// The engine's default font; none until the first context with a size has loaded it.
    static std::shared_ptr<Font> DEFAULT_FONT;

    /// Builds the default font from DEFAULT_FONT_FILE and DEFAULT_FONT_IMAGE. The font type installs it;
    /// without one, contexts start with no font.
    using DefaultFontFactory = std::function<std::shared_ptr<Font>()>;
    static void setDefaultFontFactory(DefaultFontFactory factory);

    /// A context for a surface of this size; loads the default font when there is none yet.
    Graphics(int width, int height);
    /// A context without a surface size and without a font.
    Graphics();
    virtual ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    /// Makes g current: the current context is disabled and g enabled, unless g already is current.
    static void setCurrent(Graphics* g);
    /// Releases this context when it is current.
    virtual void flush();
    virtual void destroy() {}

    // State.
    void setColor(const Color& color);
    Color getColor() const { return currentColor; }
    void setFont(std::shared_ptr<Font> f) { font = std::move(f); }
    void resetFont() { font = DEFAULT_FONT; }
    const std::shared_ptr<Font>& getFont() const { return font; }
    void setLineWidth(float width);
    void resetLineWidth();
    float getLineWidth() const { return lineWidth; }
    void setAntiAlias(bool value);
    bool isAntiAlias() const { return antialias; }
    void setBackground(const Color& color);
    Color getBackground();
    void clear();
    void setDimensions(int width, int height);
    /// One of the MODE_ constants; any other value is recorded and changes nothing in OpenGL.
    void setDrawMode(int mode);
    /// Sets the alpha of the whole surface to 0 and leaves the colour channels.
    void clearAlphaMap();

    // Clipping.
    /// A scissor rectangle in surface pixels, y from the top.
    void setClip(int x, int y, int width, int height);
    /// Null clears the clip; coordinates are truncated to whole pixels.
    void setClip(const Rectangle* rect);
    void clearClip();
    const Rectangle* getClip() const { return clip ? &*clip : nullptr; }
    /// Four clip planes in the space of the transform in force now.
    void setWorldClip(float x, float y, float width, float height);
    /// Null clears the world clip.
    void setWorldClip(const Rectangle* rect);
    void clearWorldClip();
    const Rectangle* getWorldClip() const { return worldClipRecord ? &*worldClipRecord : nullptr; }

    // Transforms.
    void translate(float x, float y);
    /// Degrees, about (rx, ry).
    void rotate(float rx, float ry, float angle);
    void scale(float sx, float sy);
    void setPosition(int x, int y);
    void resetTransform();
    /// Saves the current matrix and scale factors; there is no depth limit.
    void pushTransform();
    /// Fails with "Attempt to pop a transform that hasn't be pushed" when nothing is saved.
    void popTransform();

    // Lines and outlines.
    void drawLine(float x1, float y1, float x2, float y2);
    void drawRect(float x1, float y1, float width, float height);
    void drawRoundRect(float x, float y, float width, float height, int cornerRadius);
    void drawRoundRect(float x, float y, float width, float height, int cornerRadius, int segments);
    void drawOval(float x1, float y1, float width, float height);
    void drawOval(float x1, float y1, float width, float height, int segments);
    /// Degrees, clockwise on the screen from +x; an end below the start goes through 360.
    void drawArc(float x1, float y1, float width, float height, float start, float end);
    void drawArc(float x1, float y1, float width, float height, int segments, float start, float end);
    void drawGradientLine(float x1, float y1, float red1, float green1, float blue1, float alpha1, float x2, float y2,
                          float red2, float green2, float blue2, float alpha2);
    void drawGradientLine(float x1, float y1, const Color& color1, float x2, float y2, const Color& color2);

    // Fills.
    void fillRect(float x, float y, float width, float height);
    /// Tiles the pattern over the rectangle, shifted back by (offX, offY) and clipped to the rectangle.
    void fillRect(float x, float y, float width, float height, Image& pattern, float offX, float offY);
    void fillRoundRect(float x, float y, float width, float height, int cornerRadius);
    void fillRoundRect(float x, float y, float width, float height, int cornerRadius, int segments);
    void fillOval(float x1, float y1, float width, float height);
    void fillOval(float x1, float y1, float width, float height, int segments);
    void fillArc(float x1, float y1, float width, float height, float start, float end);
    void fillArc(float x1, float y1, float width, float height, int segments, float start, float end);

    // Shapes.
    void draw(const Shape& shape);
    /// The fill colours each point; the current colour is bound again afterwards.
    void draw(const Shape& shape, ShapeFill& fill);
    void fill(const Shape& shape);
    void fill(const Shape& shape, ShapeFill& fill);
    /// Texture coordinates of 0.01 per pixel.
    void texture(const Shape& shape, Image& image);
    void texture(const Shape& shape, Image& image, float scaleX, float scaleY);
    void texture(const Shape& shape, Image& image, ShapeFill& fill);
    void texture(const Shape& shape, Image& image, float scaleX, float scaleY, ShapeFill& fill);
    /// With fit, the image is stretched once over the shape's bounds.
    void texture(const Shape& shape, Image& image, bool fit);
    void texture(const Shape& shape, Image& image, float scaleX, float scaleY, bool fit);

    // Images: the filter colour tints the image; the forms without one use the current colour.
    /// The animation's current frame at (x, y) through the current colour, or through the given one.
    void drawAnimation(Animation& animation, float x, float y);
    void drawAnimation(Animation& animation, float x, float y, const Color& colour);
    void drawImage(Image& image, float x, float y);
    void drawImage(Image& image, float x, float y, const Color& filter);
    void drawImage(Image& image, float x, float y, float srcx, float srcy, float srcx2, float srcy2);
    void drawImage(Image& image, float x, float y, float srcx, float srcy, float srcx2, float srcy2,
                   const Color& filter);
    void drawImage(Image& image, float x, float y, float x2, float y2, float srcx, float srcy, float srcx2,
                   float srcy2);
    void drawImage(Image& image, float x, float y, float x2, float y2, float srcx, float srcy, float srcx2,
                   float srcy2, const Color& filter);

    // Text.
    /// Fails when the context has no font.
    void drawString(const std::string& text, float x, float y);
    void drawString(const std::string& text, float x, float y, const Color& col);

    // Read-back.
    /// Copies the surface area at (x, y), y from the top, into the target's texture.
    void copyArea(Image& target, int x, int y);
    /// Rows bottom-up, four bytes per pixel; fails when target holds fewer than width x height x 4 bytes.
    void getArea(int x, int y, int width, int height, std::span<std::uint8_t> target);
    Color getPixel(int x, int y);

protected:
    /// Hooks of off-screen contexts: bind their target when they become current, release it after.
    virtual void enable() {}
    virtual void disable() {}

    /// Off-screen contexts draw with y up, so their OpenGL rows count from the top of the picture;
    /// the window's count from its bottom.
    virtual bool rowsFromTop() const { return false; }
    /// The OpenGL row of the lowest row of a band of height rows whose top is at y.
    int glRow(int y, int height) const { return rowsFromTop() ? y : screenHeight - y - height; }

    void predraw() { setCurrent(this); }
    void postdraw() {}
    void checkPush();

    float sx = 1;
    float sy = 1;
    std::shared_ptr<Font> font;
    Color currentColor{1.0f, 1.0f, 1.0f, 1.0f};
    int screenWidth = 0;
    int screenHeight = 0;
    bool pushed = false;
    std::optional<Rectangle> clip;
    std::array<double, 4> worldClip{};
    std::array<std::uint8_t, 4> readBuffer{};
    bool antialias = false;
    std::optional<Rectangle> worldClipRecord;
    int currentDrawingMode = MODE_NORMAL;
    float lineWidth = 1;
    std::vector<std::array<float, 18>> stack;
    std::size_t stackIndex = 0;

private:
    friend class ProcessDefaults;
    static SGL& GL();
    static LineStripRenderer& LSR();
    static Graphics*& currentGraphics();
    static DefaultFontFactory& defaultFontFactory();

    void bindColor();
    void untextured();
};

}  // namespace tavix
