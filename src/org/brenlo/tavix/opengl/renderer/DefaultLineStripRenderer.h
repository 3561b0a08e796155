/*
 * Declares the line-strip renderer built on plain OpenGL calls; it keeps no state of its own.
 */
#pragma once
// Line strips as OpenGL line strips.
#include "org/brenlo/tavix/opengl/renderer/LineStripRenderer.h"

namespace tavix {

class SGL;

class DefaultLineStripRenderer : public LineStripRenderer {
public:
    bool applyGLLineFixes() override;
    void color(float r, float g, float b, float a) override;
    void end() override;
    void setAntiAlias(bool antialias) override;
    void setLineCaps(bool caps) override;
    void setWidth(float width) override;
    void start() override;
    void vertex(float x, float y) override;

private:
    // Looked up on every call, so the strips go to whichever renderer is current then.
    static SGL& GL();
};

}  // namespace tavix
