#pragma once
// Line strips built from quads, for widths OpenGL lines do not draw well. At width 1 it hands
// everything to a plain line-strip renderer.
#include <vector>

#include "org/brenlo/tavix/opengl/renderer/DefaultLineStripRenderer.h"

namespace tavix {

class SGL;

class QuadBasedLineStripRenderer : public LineStripRenderer {
public:
    static constexpr int MAX_POINTS = 10000;

    QuadBasedLineStripRenderer();

    bool applyGLLineFixes() override;
    void color(float r, float g, float b, float a) override;
    void end() override;
    void setAntiAlias(bool antialias) override;
    void setLineCaps(bool caps) override;
    void setWidth(float width) override;
    void start() override;
    void vertex(float x, float y) override;

    /// Draws a strip of `count` points (x, y pairs).
    void renderLines(const float* points, int count);

private:
    static SGL& GL();
    void renderLinesImpl(const float* points, int count, float w);
    void bindColor(int index);
    bool delegating() const { return width == 1; }

    bool antialias = false;
    float width = 1;
    // Sized for MAX_POINTS; a longer strip grows them.
    std::vector<float> points;
    std::vector<float> colours;
    int pts = 0;
    int cpt = 0;
    DefaultLineStripRenderer def;
    bool renderHalf = false;
    bool lineCaps = false;
};

}  // namespace tavix
