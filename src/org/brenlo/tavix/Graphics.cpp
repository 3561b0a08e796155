/*
 * Implements the drawing context: colour, line and blend state, scissor and world clipping, a
 * matrix stack, line and fill primitives, and image, shape, text and pixel read-back operations.
 * Each method that reaches OpenGL runs between predraw(), which calls setCurrent(this), and
 * postdraw(). One process-wide pointer records the current context; switching it disables the old
 * context and enables the new one, and the destructor and flush clear it. The arc helpers in the
 * anonymous namespace serve both the outline and the filled forms of arcs, ovals and rounded
 * corners.
 */
#include "org/brenlo/tavix/Graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "org/brenlo/tavix/AngelCodeFont.h"
#include "org/brenlo/tavix/Animation.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/geom/ShapeRenderer.h"
#include "org/brenlo/tavix/opengl/TextureImpl.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "org/brenlo/tavix/util/FastTrig.h"
#include "org/brenlo/tavix/util/Log.h"

namespace tavix {

// Shared by all contexts. The first sized constructor that finds it null and has a factory fills
// it, and later contexts reuse that same object.
std::shared_ptr<Font> Graphics::DEFAULT_FONT;

namespace {

// Float to int the way the angle loops expect: truncation, saturated at the int range, NaN as 0.
std::int64_t truncated(double value) {
    // std::clamp passes NaN through unchanged, and converting NaN to an integer is undefined, so
    // NaN is handled before the clamp.
    if (std::isnan(value)) return 0;
    // Clamping first keeps the cast defined; for example, 1e12 becomes 2147483647. The 64-bit
    // result lets the arc loop add a step past the int maximum without overflowing.
    value = std::clamp(value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()));
    return static_cast<std::int64_t>(value);
}

// 360 / segments with the count kept to 1..360: 0 segments would divide by zero and more than 360 would
// give a step of 0, and neither loop would end.
int arcStep(int segments) {
    // The division is integer division. 50 segments give a step of 7, so a full turn takes about
    // 52 points; 400 segments are clamped to 360, giving a step of 1.
    return 360 / std::clamp(segments, 1, 360);
}

// An end below the start is raised by whole turns; angles that cannot be walked give none.
std::optional<float> raisedEnd(float start, float end) {
    // A NaN end never compares below the start, and an infinite start would keep the loop going
    // forever, so both are rejected before the loop.
    if (!std::isfinite(start) || !std::isfinite(end)) return std::nullopt;
    // For example, start 350 and end 10 raise the end to 370, so the arc runs through 360.
    while (end < start) {
        float next = end + 360;
        // When end is so large in magnitude that adding 360 is lost to float rounding, the loop
        // could not progress, so no end is returned and nothing is drawn.
        if (next == end) return std::nullopt;
        end = next;
    }
    return end;
}

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// Calls emit(x, y) for the arc points from start to an end already raised past it, each taken at its
// angle plus angleShift degrees. The last point lands exactly on end.
template <typename Emit>
void arcPoints(float x1, float y1, float width, float height, int segments, float start, float end,
               float angleShift, Emit emit) {
    // The centre of the bounding box; the radii are half the width and half the height.
    float cx = x1 + width / 2.0f;
    float cy = y1 + height / 2.0f;
    int step = arcStep(segments);
    // The bound sits one step past end so that the final iteration can overshoot and then be
    // clamped. With start 0, end 90 and step 7, a runs 0, 7, …, 84, then 91, which is clamped to
    // 90; 98 fails the bound of 97. A fractional start such as 10.5 begins at 10.
    for (std::int64_t a = truncated(start); a < truncated(end + step); a += step) {
        float ang = static_cast<float>(a);
        if (ang > end) ang = end;
        // angleShift is nonzero only for the second, turned fan that fillArc draws when
        // antialiasing is on.
        double rad = radians(ang + angleShift);
        emit(static_cast<float>(cx + FastTrig::cos(rad) * width / 2.0),
             static_cast<float>(cy + FastTrig::sin(rad) * height / 2.0));
    }
}

// The four corner arcs of a rounded rectangle whose corners have the diameter d.
template <typename Arc>
void cornerArcs(float x, float y, float width, float height, float d, Arc arc) {
    // Each corner box is d wide. The box at the far x and far y takes 0–90 degrees, the quadrant
    // where both cos and sin are positive; the other boxes follow the same pattern.
    arc(x + width - d, y + height - d, d, 0, 90);
    arc(x, y + height - d, d, 90, 180);
    arc(x + width - d, y, d, 270, 360);
    arc(x, y, d, 180, 270);
}

// The corner radius of both rounded-rectangle forms: refused below 0, capped at half the shorter side.
int cappedRadius(float width, float height, int cornerRadius) {
    // Only negative radii throw; 0 passes, and callers then draw a plain rectangle.
    if (cornerRadius < 0) {
        throw std::invalid_argument("corner radius must be > 0");
    }
    // The shorter side is truncated before halving. A 30×10 box caps the radius at 5, and a height
    // of 9.8 caps it at 4.
    int mr = static_cast<int>(truncated(std::min(width, height))) / 2;
    return std::min(cornerRadius, mr);
}

}  // namespace

// Looked up from the back end on every call instead of being cached, so the renderer in force at
// the time of the call is used.
SGL& Graphics::GL() {
    return Renderer::current();
}

LineStripRenderer& Graphics::LSR() {
    return Renderer::currentLineStripRenderer();
}

Graphics*& Graphics::currentGraphics() {
    // A function-local static, so it is initialised on first use and is one pointer for the whole
    // process.
    static Graphics* current = nullptr;
    return current;
}

Graphics::DefaultFontFactory& Graphics::defaultFontFactory() {
    // The engine's own bitmap font, unless a test or a program installs another.
    static DefaultFontFactory factory = []() -> std::shared_ptr<Font> {
        return std::make_shared<AngelCodeFont>(Graphics::DEFAULT_FONT_FILE, Graphics::DEFAULT_FONT_IMAGE);
    };
    return factory;
}

void Graphics::setDefaultFontFactory(DefaultFontFactory factory) {
    // Affects only constructors that run while DEFAULT_FONT is still null; a font that is already
    // loaded is not rebuilt.
    defaultFontFactory() = std::move(factory);
}

// Leaves font null and the surface size 0×0, so clearAlphaMap covers no area until setDimensions
// is called.
Graphics::Graphics() = default;

Graphics::Graphics(int width, int height) : screenWidth(width), screenHeight(height) {
    // The font is loaded at most once per process. If the factory throws a TavixException,
    // DEFAULT_FONT stays null and the next sized constructor tries again.
    if (!DEFAULT_FONT && defaultFontFactory()) {
        try {
            DEFAULT_FONT = defaultFontFactory()();
        } catch (const TavixException& e) {
            // Text then needs a font set by hand; anything else (a missing resource) reaches the caller.
            Log::error(e);
        }
    }
    // The pointer is shared, not deep-copied. When loading failed, font is null and drawString
    // throws through requireFont.
    font = DEFAULT_FONT;
}

Graphics::~Graphics() {
    // Clears the static pointer so it cannot dangle. disable is not called here; a virtual call
    // from the base destructor would not reach a derived override anyway.
    if (currentGraphics() == this) {
        currentGraphics() = nullptr;
    }
}

void Graphics::setCurrent(Graphics* g) {
    Graphics*& current = currentGraphics();
    // Because of this early return, the predraw in every drawing call costs only a comparison
    // while the context stays current, and enable and disable run only on a real switch.
    if (current == g) {
        return;
    }
    if (current) {
        // The old context is disabled before the pointer moves; if disable throws, the old context
        // remains current.
        current->disable();
    }
    // The pointer is set before enable, so any predraw reached from inside enable finds g already
    // current and returns instead of recursing.
    current = g;
    if (g) {
        try {
            g->enable();
        } catch (...) {
            // A context that failed to take over is not current; its disable must not run.
            current = nullptr;
            throw;
        }
    }
}

void Graphics::flush() {
    if (currentGraphics() == this) {
        // After the flush, the next predraw on this context enables it again.
        disable();
        currentGraphics() = nullptr;
    }
}

void Graphics::bindColor() {
    // Image, animation and text draws may bind their own colour, which is why they call this
    // afterwards to put currentColor back.
    currentColor.bind();
}

void Graphics::untextured() {
    TextureImpl::bindNone();
}

// ---- State -------------------------------------------------------------------------------------------

void Graphics::setColor(const Color& color) {
    // The colour is stored before predraw, so the value bound after a context switch is the new
    // one.
    currentColor = color;
    predraw();
    bindColor();
    postdraw();
}

void Graphics::setLineWidth(float width) {
    predraw();
    // drawLine reads lineWidth to size its rectangle fallback; the line strip renderer and the
    // point size receive the width directly.
    lineWidth = width;
    LSR().setWidth(width);
    GL().glPointSize(width);
    postdraw();
}

void Graphics::resetLineWidth() {
    predraw();
    LSR().setWidth(1.0f);
    GL().glLineWidth(1.0f);
    GL().glPointSize(1.0f);
    postdraw();
}

void Graphics::setAntiAlias(bool value) {
    predraw();
    // fillArc also reads this flag to decide whether to draw its second, turned fan.
    antialias = value;
    LSR().setAntiAlias(value);
    if (value) {
        GL().glEnable(SGL::GL_POLYGON_SMOOTH);
    } else {
        GL().glDisable(SGL::GL_POLYGON_SMOOTH);
    }
    postdraw();
}

void Graphics::setBackground(const Color& color) {
    predraw();
    GL().glClearColor(color.r, color.g, color.b, color.a);
    postdraw();
}

Color Graphics::getBackground() {
    predraw();
    // Per OpenGL, GL_COLOR_CLEAR_VALUE writes the clear colour's RGBA into the first four floats.
    float buffer[16] = {};
    GL().glGetFloat(SGL::GL_COLOR_CLEAR_VALUE, buffer);
    postdraw();
    return Color(buffer);
}

void Graphics::clear() {
    predraw();
    GL().glClear(SGL::GL_COLOR_BUFFER_BIT);
    postdraw();
}

void Graphics::setDimensions(int width, int height) {
    // Only records the size, which glRow and clearAlphaMap read. No OpenGL call is made, so there
    // is no predraw.
    screenWidth = width;
    screenHeight = height;
}

void Graphics::setDrawMode(int mode) {
    predraw();
    currentDrawingMode = mode;
    switch (mode) {
    case MODE_NORMAL:
        GL().glEnable(SGL::GL_BLEND);
        GL().glColorMask(true, true, true, true);
        GL().glBlendFunc(SGL::GL_SRC_ALPHA, SGL::GL_ONE_MINUS_SRC_ALPHA);
        break;
    case MODE_ALPHA_MAP:
        // With blending off and only the alpha channel writable, a draw replaces the destination
        // alpha with the source alpha.
        GL().glDisable(SGL::GL_BLEND);
        GL().glColorMask(false, false, false, true);
        break;
    case MODE_ALPHA_BLEND:
        GL().glEnable(SGL::GL_BLEND);
        // Colour is weighted by the destination alpha, and the destination alpha itself is left
        // unchanged.
        GL().glColorMask(true, true, true, false);
        GL().glBlendFunc(SGL::GL_DST_ALPHA, SGL::GL_ONE_MINUS_DST_ALPHA);
        break;
    case MODE_COLOR_MULTIPLY:
        GL().glEnable(SGL::GL_BLEND);
        GL().glColorMask(true, true, true, true);
        // The result is src×(1−src) + dst×src for each channel.
        GL().glBlendFunc(SGL::GL_ONE_MINUS_SRC_COLOR, SGL::GL_SRC_COLOR);
        break;
    case MODE_ADD:
        GL().glEnable(SGL::GL_BLEND);
        GL().glColorMask(true, true, true, true);
        // The result is src + dst, which saturates at 1.
        GL().glBlendFunc(SGL::GL_ONE, SGL::GL_ONE);
        break;
    case MODE_SCREEN:
        GL().glEnable(SGL::GL_BLEND);
        GL().glColorMask(true, true, true, true);
        // The result is src + dst×(1−src), so it never comes out darker than the destination.
        GL().glBlendFunc(SGL::GL_ONE, SGL::GL_ONE_MINUS_SRC_COLOR);
        break;
    default:
        break;
    }
    postdraw();
}

void Graphics::clearAlphaMap() {
    pushTransform();
    // The identity matrix makes the rectangle cover surface coordinates regardless of any
    // translate or scale in force; popTransform restores the matrix afterwards.
    GL().glLoadIdentity();
    int savedMode = currentDrawingMode;
    Color savedColor = currentColor;
    // setDrawMode and setColor are used, rather than plain assignments, so the back end receives
    // the change. The saved mode and colour are re-applied the same way afterwards.
    setDrawMode(MODE_ALPHA_MAP);
    setColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
    fillRect(0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    setColor(savedColor);
    setDrawMode(savedMode);
    popTransform();
}

// ---- Clipping ----------------------------------------------------------------------------------------

void Graphics::setClip(int x, int y, int width, int height) {
    predraw();
    // The first call enables the scissor test; later calls only move the recorded rectangle, which
    // stays in top-down coordinates.
    if (!clip) {
        GL().glEnable(SGL::GL_SCISSOR_TEST);
        clip.emplace(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                     static_cast<float>(height));
    } else {
        clip->setBounds(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                        static_cast<float>(height));
    }
    // glRow converts the top-down y to OpenGL's bottom-up rows. On a window 600 tall, y 100 and
    // height 50 give row 450.
    GL().glScissor(x, glRow(y, height), width, height);
    postdraw();
}

void Graphics::setClip(const Rectangle* rect) {
    if (!rect) {
        clearClip();
        return;
    }
    // Each value is truncated to a whole pixel; for example, 10.9 becomes 10 and NaN becomes 0.
    setClip(static_cast<int>(truncated(rect->getX())), static_cast<int>(truncated(rect->getY())),
            static_cast<int>(truncated(rect->getWidth())), static_cast<int>(truncated(rect->getHeight())));
}

void Graphics::clearClip() {
    clip.reset();
    predraw();
    GL().glDisable(SGL::GL_SCISSOR_TEST);
    postdraw();
}

void Graphics::setWorldClip(float x, float y, float width, float height) {
    predraw();
    // The record keeps the caller's rectangle for getWorldClip and for fillRect's restore step.
    worldClipRecord.emplace(x, y, width, height);
    // Each row (a, b, c, d) keeps the points where ax + by + cz + d ≥ 0. The four rows keep, in
    // order, x ≥ x, x ≤ x+width, y ≥ y and y ≤ y+height.
    const std::array<std::array<double, 4>, 4> planes = {{
        {1, 0, 0, -double(x)},
        {-1, 0, 0, double(x + width)},
        {0, 1, 0, -double(y)},
        {0, -1, 0, double(y + height)},
    }};
    for (int i = 0; i < 4; ++i) {
        GL().glEnable(SGL::GL_CLIP_PLANE0 + i);
        // worldClip is the buffer handed to glClipPlane; after the loop it holds the fourth plane.
        worldClip = planes[i];
        GL().glClipPlane(SGL::GL_CLIP_PLANE0 + i, worldClip.data());
    }
    postdraw();
}

void Graphics::setWorldClip(const Rectangle* rect) {
    if (!rect) {
        clearWorldClip();
        return;
    }
    setWorldClip(rect->getX(), rect->getY(), rect->getWidth(), rect->getHeight());
}

void Graphics::clearWorldClip() {
    predraw();
    worldClipRecord.reset();
    for (int i = 0; i < 4; ++i) {
        GL().glDisable(SGL::GL_CLIP_PLANE0 + i);
    }
    postdraw();
}

// ---- Transforms --------------------------------------------------------------------------------------

void Graphics::checkPush() {
    // The matrix is pushed only on the first transform call, so resetTransform can pop back to the
    // state before any translate, rotate, scale or setPosition.
    if (!pushed) {
        predraw();
        GL().glPushMatrix();
        pushed = true;
        postdraw();
    }
}

void Graphics::translate(float x, float y) {
    checkPush();
    predraw();
    GL().glTranslatef(x, y, 0);
    postdraw();
}

void Graphics::rotate(float rx, float ry, float angle) {
    checkPush();
    predraw();
    // The order translate(pivot), rotate, translate(−pivot) keeps the pivot fixed. Rotating by 90
    // degrees about (10, 10) leaves (10, 10) in place.
    translate(rx, ry);
    GL().glRotatef(angle, 0, 0, 1);
    translate(-rx, -ry);
    postdraw();
}

void Graphics::scale(float scaleX, float scaleY) {
    // sx and sy accumulate: scale(2, 2) called twice gives 4. drawLine reads them to size its
    // rectangles, and pushTransform saves them.
    sx *= scaleX;
    sy *= scaleY;
    checkPush();
    predraw();
    GL().glScalef(scaleX, scaleY, 1);
    postdraw();
}

void Graphics::setPosition(int x, int y) {
    checkPush();
    predraw();
    // Relative to the transform in force, not an absolute position.
    translate(static_cast<float>(x), static_cast<float>(y));
    postdraw();
}

void Graphics::resetTransform() {
    // The scale factors are reset even when nothing was pushed.
    sx = 1;
    sy = 1;
    if (pushed) {
        predraw();
        GL().glPopMatrix();
        pushed = false;
        postdraw();
    }
}

void Graphics::pushTransform() {
    predraw();
    // The vector grows only when the index reaches its size. Popped slots are reused, so no
    // allocation happens once the deepest level has been reached before.
    if (stackIndex == stack.size()) {
        stack.emplace_back();
    }
    std::array<float, 18>& saved = stack[stackIndex];
    // Slots 0–15 take the modelview matrix; slots 16 and 17 take the scale factors.
    GL().glGetFloat(SGL::GL_MODELVIEW_MATRIX, saved.data());
    saved[16] = sx;
    saved[17] = sy;
    ++stackIndex;
    postdraw();
}

void Graphics::popTransform() {
    if (stackIndex == 0) {
        // The message's wording is the system's own; keep it.
        throw std::runtime_error("Attempt to pop a transform that hasn't be pushed");
    }
    predraw();
    --stackIndex;
    const std::array<float, 18>& saved = stack[stackIndex];
    // Replaces the whole modelview matrix; the pushed flag is not changed.
    GL().glLoadMatrix(saved.data());
    sx = saved[16];
    sy = saved[17];
    postdraw();
}

// ---- Lines and outlines ------------------------------------------------------------------------------

void Graphics::drawLine(float x1, float y1, float x2, float y2) {
    // A line width of 1 gives an extra width of 0. The rectangle's thickness is width + step,
    // where step is one surface pixel in local units. With lineWidth 3 and a scale of 2 on both
    // axes, width becomes 1 and step 0.5, so the thickness is 1.5 local units, which is 3 surface
    // pixels.
    float width = lineWidth - 1;
    if (LSR().applyGLLineFixes()) {
        // Axis-aligned lines become rectangles, which cover exact pixels at any width.
        if (x1 == x2) {
            // Swapping the ends keeps the rectangle's height positive.
            if (y1 > y2) std::swap(y1, y2);
            float step = 1 / sy;
            width = width / sy;
            fillRect(x1 - width / 2, y1 - width / 2, width + step, (y2 - y1) + width + step);
            return;
        }
        if (y1 == y2) {
            if (x1 > x2) std::swap(x1, x2);
            float step = 1 / sx;
            width = width / sx;
            fillRect(x1 - width / 2, y1 - width / 2, (x2 - x1) + width + step, width + step);
            return;
        }
    }
    predraw();
    bindColor();
    untextured();
    // Any other line is drawn as a two-point strip by the line strip renderer.
    LSR().start();
    LSR().vertex(x1, y1);
    LSR().vertex(x2, y2);
    LSR().end();
    postdraw();
}

void Graphics::drawRect(float x1, float y1, float width, float height) {
    // Each side goes through drawLine separately, so the rectangle fix applies to every side and
    // the corners overlap.
    drawLine(x1, y1, x1 + width, y1);
    drawLine(x1 + width, y1, x1 + width, y1 + height);
    drawLine(x1 + width, y1 + height, x1, y1 + height);
    drawLine(x1, y1 + height, x1, y1);
}

void Graphics::drawRoundRect(float x, float y, float width, float height, int cornerRadius) {
    drawRoundRect(x, y, width, height, cornerRadius, DEFAULT_SEGMENTS);
}

void Graphics::drawRoundRect(float x, float y, float width, float height, int cornerRadius, int segments) {
    // A 40×20 box with radius 15 gets r = 10. The straight edges are then shortened by r at each
    // end, leaving the corners to the arcs.
    float r = static_cast<float>(cappedRadius(width, height, cornerRadius));
    if (cornerRadius == 0) {
        drawRect(x, y, width, height);
        return;
    }
    drawLine(x + r, y, x + width - r, y);
    drawLine(x, y + r, x, y + height - r);
    drawLine(x + width, y + r, x + width, y + height - r);
    drawLine(x + r, y + height, x + width - r, y + height);
    cornerArcs(x, y, width, height, r * 2,
               [&](float ax, float ay, float d, float start, float end) { drawArc(ax, ay, d, d, segments, start, end); });
}

void Graphics::drawOval(float x1, float y1, float width, float height) {
    drawOval(x1, y1, width, height, DEFAULT_SEGMENTS);
}

void Graphics::drawOval(float x1, float y1, float width, float height, int segments) {
    // The outline runs from 0 to 360, so its last point falls on its first and closes the loop.
    drawArc(x1, y1, width, height, segments, 0, 360);
}

void Graphics::drawArc(float x1, float y1, float width, float height, float start, float end) {
    drawArc(x1, y1, width, height, DEFAULT_SEGMENTS, start, end);
}

void Graphics::drawArc(float x1, float y1, float width, float height, int segments, float start, float end) {
    predraw();
    untextured();
    bindColor();
    // Without a raised end, nothing is drawn, but predraw has still made this context current.
    std::optional<float> raised = raisedEnd(start, end);
    if (raised) {
        LSR().start();
        arcPoints(x1, y1, width, height, segments, start, *raised, 0, [](float x, float y) { LSR().vertex(x, y); });
        LSR().end();
    }
    postdraw();
}

void Graphics::drawGradientLine(float x1, float y1, float red1, float green1, float blue1, float alpha1, float x2,
                                float y2, float red2, float green2, float blue2, float alpha2) {
    predraw();
    untextured();
    // Each vertex takes the colour set just before it. No bindColor follows, so the last colour
    // given stays bound until the next draw binds currentColor.
    GL().glBegin(SGL::GL_LINES);
    GL().glColor4f(red1, green1, blue1, alpha1);
    GL().glVertex2f(x1, y1);
    GL().glColor4f(red2, green2, blue2, alpha2);
    GL().glVertex2f(x2, y2);
    GL().glEnd();
    postdraw();
}

void Graphics::drawGradientLine(float x1, float y1, const Color& color1, float x2, float y2, const Color& color2) {
    predraw();
    untextured();
    GL().glBegin(SGL::GL_LINES);
    color1.bind();
    GL().glVertex2f(x1, y1);
    color2.bind();
    GL().glVertex2f(x2, y2);
    GL().glEnd();
    postdraw();
}

// ---- Fills -------------------------------------------------------------------------------------------

void Graphics::fillRect(float x, float y, float width, float height) {
    predraw();
    untextured();
    bindColor();
    GL().glBegin(SGL::GL_QUADS);
    GL().glVertex2f(x, y);
    GL().glVertex2f(x + width, y);
    GL().glVertex2f(x + width, y + height);
    GL().glVertex2f(x, y + height);
    GL().glEnd();
    postdraw();
}

void Graphics::fillRect(float x, float y, float width, float height, Image& pattern, float offX, float offY) {
    float patternWidth = static_cast<float>(pattern.getWidth());
    float patternHeight = static_cast<float>(pattern.getHeight());
    // The negated test also rejects NaN sizes.
    if (!(patternWidth > 0 && patternHeight > 0)) {
        return;  // an empty pattern tiles nothing and would never fill the columns
    }
    // The two extra columns and rows cover the shift by the offset. A width of 100 with 32-pixel
    // tiles gives ceil(3.125) + 2 = 6 columns, spanning 192 pixels from x − offX.
    std::int64_t cols = truncated(std::ceil(width / patternWidth)) + 2;
    std::int64_t rows = truncated(std::ceil(height / patternHeight)) + 2;
    // The caller's world clip is copied because setWorldClip replaces the record; it is restored
    // at the end, and a null record clears the clip.
    std::optional<Rectangle> previous = worldClipRecord;
    setWorldClip(x, y, width, height);
    predraw();
    for (std::int64_t i = 0; i < cols; ++i) {
        for (std::int64_t j = 0; j < rows; ++j) {
            pattern.draw(static_cast<float>(i) * patternWidth + x - offX, static_cast<float>(j) * patternHeight + y - offY);
        }
    }
    postdraw();
    setWorldClip(previous ? &*previous : nullptr);
}

void Graphics::fillRoundRect(float x, float y, float width, float height, int cornerRadius) {
    fillRoundRect(x, y, width, height, cornerRadius, DEFAULT_SEGMENTS);
}

void Graphics::fillRoundRect(float x, float y, float width, float height, int cornerRadius, int segments) {
    float r = static_cast<float>(cappedRadius(width, height, cornerRadius));
    if (cornerRadius == 0) {
        fillRect(x, y, width, height);
        return;
    }
    float d = r * 2;
    // Four edge strips and a centre block; the corner squares are left for the fans. A 40×20 box
    // with r = 5 gets top and bottom strips of 30×5 and a 30×10 centre.
    fillRect(x + r, y, width - d, r);
    fillRect(x, y + r, r, height - d);
    fillRect(x + width - r, y + r, r, height - d);
    fillRect(x + r, y + height - r, width - d, r);
    fillRect(x + r, y + r, width - d, height - d);
    cornerArcs(x, y, width, height, d,
               [&](float ax, float ay, float dd, float start, float end) { fillArc(ax, ay, dd, dd, segments, start, end); });
}

void Graphics::fillOval(float x1, float y1, float width, float height) {
    fillOval(x1, y1, width, height, DEFAULT_SEGMENTS);
}

void Graphics::fillOval(float x1, float y1, float width, float height, int segments) {
    fillArc(x1, y1, width, height, segments, 0, 360);
}

void Graphics::fillArc(float x1, float y1, float width, float height, float start, float end) {
    fillArc(x1, y1, width, height, DEFAULT_SEGMENTS, start, end);
}

void Graphics::fillArc(float x1, float y1, float width, float height, int segments, float start, float end) {
    predraw();
    untextured();
    bindColor();
    std::optional<float> raised = raisedEnd(start, end);
    if (!raised) {
        postdraw();
        return;
    }
    float cx = x1 + width / 2.0f;
    float cy = y1 + height / 2.0f;
    auto vertex = [](float x, float y) { GL().glVertex2f(x, y); };
    GL().glBegin(SGL::GL_TRIANGLE_FAN);
    // The centre is the fan's hub, and the arc points form its rim.
    GL().glVertex2f(cx, cy);
    arcPoints(x1, y1, width, height, segments, start, *raised, 0, vertex);
    GL().glEnd();
    if (antialias) {
        // A second fan turned by 10 degrees, ending 10 degrees earlier unless it closes a full turn.
        float lowered = *raised == 360 ? *raised : *raised - 10;
        GL().glBegin(SGL::GL_TRIANGLE_FAN);
        GL().glVertex2f(cx, cy);
        arcPoints(x1, y1, width, height, segments, start, lowered, 10, vertex);
        GL().glEnd();
    }
    postdraw();
}

// ---- Images -----------------------------------------------------------------------------------------

void Graphics::drawAnimation(Animation& animation, float x, float y) {
    drawAnimation(animation, x, y, currentColor);
}

void Graphics::drawAnimation(Animation& animation, float x, float y, const Color& colour) {
    predraw();
    // The animation draws with its own colour, so bindColor restores the current colour
    // afterwards.
    animation.draw(x, y, colour);
    bindColor();
    postdraw();
}

void Graphics::drawImage(Image& image, float x, float y) {
    drawImage(image, x, y, currentColor);
}

void Graphics::drawImage(Image& image, float x, float y, const Color& filter) {
    predraw();
    image.draw(x, y, filter);
    bindColor();
    postdraw();
}

void Graphics::drawImage(Image& image, float x, float y, float srcx, float srcy, float srcx2, float srcy2) {
    // The destination box is the image's own width and height, starting at (x, y).
    drawImage(image, x, y, x + image.getWidth(), y + image.getHeight(), srcx, srcy, srcx2, srcy2);
}

void Graphics::drawImage(Image& image, float x, float y, float srcx, float srcy, float srcx2, float srcy2,
                         const Color& filter) {
    drawImage(image, x, y, x + image.getWidth(), y + image.getHeight(), srcx, srcy, srcx2, srcy2, filter);
}

void Graphics::drawImage(Image& image, float x, float y, float x2, float y2, float srcx, float srcy, float srcx2,
                         float srcy2) {
    predraw();
    image.draw(x, y, x2, y2, srcx, srcy, srcx2, srcy2);
    bindColor();
    postdraw();
}

void Graphics::drawImage(Image& image, float x, float y, float x2, float y2, float srcx, float srcy, float srcx2,
                         float srcy2, const Color& filter) {
    predraw();
    image.draw(x, y, x2, y2, srcx, srcy, srcx2, srcy2, filter);
    bindColor();
    postdraw();
}

// ---- Shapes and text ---------------------------------------------------------------------------------

void Graphics::draw(const Shape& shape) {
    predraw();
    untextured();
    bindColor();
    // The colour is bound before drawing; the ShapeFill forms below bind it afterwards, because
    // the fill supplies the colours.
    ShapeRenderer::draw(shape);
    postdraw();
}

void Graphics::fill(const Shape& shape) {
    predraw();
    untextured();
    bindColor();
    ShapeRenderer::fill(shape);
    postdraw();
}

void Graphics::draw(const Shape& shape, ShapeFill& fill) {
    predraw();
    untextured();
    ShapeRenderer::draw(shape, fill);
    bindColor();
    postdraw();
}

void Graphics::fill(const Shape& shape, ShapeFill& fill) {
    predraw();
    untextured();
    ShapeRenderer::fill(shape, fill);
    bindColor();
    postdraw();
}

void Graphics::texture(const Shape& shape, Image& image) {
    texture(shape, image, 0.01f, 0.01f, false);
}

void Graphics::texture(const Shape& shape, Image& image, float scaleX, float scaleY) {
    texture(shape, image, scaleX, scaleY, false);
}

void Graphics::texture(const Shape& shape, Image& image, ShapeFill& fill) {
    texture(shape, image, 0.01f, 0.01f, fill);
}

void Graphics::texture(const Shape& shape, Image& image, bool fit) {
    if (fit) {
        // Fitting uses a scale of 1 with textureFit; without fit, the default scale of 0.01
        // applies.
        texture(shape, image, 1, 1, true);
    } else {
        texture(shape, image, 0.01f, 0.01f, false);
    }
}

void Graphics::texture(const Shape& shape, Image& image, float scaleX, float scaleY, ShapeFill& fill) {
    predraw();
    untextured();
    bindColor();
    ShapeRenderer::texture(shape, image, scaleX, scaleY, fill);
    postdraw();
}

void Graphics::texture(const Shape& shape, Image& image, float scaleX, float scaleY, bool fit) {
    predraw();
    untextured();
    bindColor();
    if (fit) {
        ShapeRenderer::textureFit(shape, image, scaleX, scaleY);
    } else {
        ShapeRenderer::texture(shape, image, scaleX, scaleY);
    }
    postdraw();
}

namespace {

Font& requireFont(const std::shared_ptr<Font>& font) {
    if (!font) {
        // Raised before any OpenGL work, so a missing font leaves the current context unchanged.
        throw std::logic_error("No font to draw text with: the default font is missing and none was set");
    }
    return *font;
}

}  // namespace

void Graphics::drawString(const std::string& text, float x, float y) {
    Font& f = requireFont(font);
    predraw();
    // This form leaves the bound colour as the font left it; the form with col binds currentColor
    // afterwards.
    f.drawString(x, y, text, currentColor);
    postdraw();
}

void Graphics::drawString(const std::string& text, float x, float y, const Color& col) {
    Font& f = requireFont(font);
    predraw();
    f.drawString(x, y, text, col);
    bindColor();
    postdraw();
}

// ---- Read-back ---------------------------------------------------------------------------------------

void Graphics::copyArea(Image& target, int x, int y) {
    // The band's position comes from the image height, while its size comes from the texture's
    // dimensions.
    int targetHeight = target.getHeight();
    std::shared_ptr<Texture> texture = target.getTexture();
    if (!texture) {
        throw std::logic_error("copyArea needs a target image with a texture");
    }
    int format = texture->hasAlpha() ? SGL::GL_RGBA : SGL::GL_RGB;
    // Binding the target makes glCopyTexImage2D write into its texture.
    target.bind();
    GL().glCopyTexImage2D(SGL::GL_TEXTURE_2D, 0, format, x, glRow(y, targetHeight), texture->getTextureWidth(),
                          texture->getTextureHeight(), 0);
    // From the window the copied rows arrive bottom-up.
    if (!rowsFromTop()) target.ensureInverted();
}

void Graphics::getArea(int x, int y, int width, int height, std::span<std::uint8_t> target) {
    // Computed in 64 bits: 50000×50000×4 = 1e10, which exceeds the int range.
    std::int64_t needed = std::int64_t(width) * height * 4;
    if (static_cast<std::int64_t>(target.size()) < needed) {
        throw std::invalid_argument("Byte buffer provided to get area is not big enough");
    }
    predraw();
    // On a window 600 tall, y 0 and height 600 give row 0, so the whole window is read bottom-up.
    GL().glReadPixels(x, glRow(y, height), width, height, SGL::GL_RGBA, SGL::GL_UNSIGNED_BYTE, target.data());
    postdraw();
}

Color Graphics::getPixel(int x, int y) {
    predraw();
    // A four-byte member buffer is reused for each read. Each byte is divided by 255, so 255
    // becomes 1.0 and 128 becomes about 0.502.
    GL().glReadPixels(x, glRow(y, 1), 1, 1, SGL::GL_RGBA, SGL::GL_UNSIGNED_BYTE, readBuffer.data());
    postdraw();
    return Color(readBuffer[0] / 255.0f, readBuffer[1] / 255.0f, readBuffer[2] / 255.0f, readBuffer[3] / 255.0f);
}

}  // namespace tavix
