#pragma once
// Draws line strips for the drawing context.
namespace tavix {

class LineStripRenderer {
public:
    virtual ~LineStripRenderer() = default;

    /// Whether the drawing context should draw axis-aligned lines as rectangles.
    virtual bool applyGLLineFixes() = 0;
    virtual void color(float r, float g, float b, float a) = 0;
    virtual void end() = 0;
    virtual void setAntiAlias(bool antialias) = 0;
    virtual void setLineCaps(bool caps) = 0;
    virtual void setWidth(float width) = 0;
    virtual void start() = 0;
    virtual void vertex(float x, float y) = 0;
};

}  // namespace tavix
