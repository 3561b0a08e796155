#pragma once
// Holds the render back end and the line-strip renderer. Drawing types ask for the current ones at every
// call, so a back end switched between two draws serves every later draw.
#include <memory>

#include "org/brenlo/tavix/opengl/renderer/LineStripRenderer.h"
#include "org/brenlo/tavix/opengl/renderer/SGL.h"

namespace tavix {

class Renderer {
public:
    static constexpr int IMMEDIATE_RENDERER = 1;
    static constexpr int VERTEX_ARRAY_RENDERER = 2;
    static constexpr int DEFAULT_LINE_STRIP_RENDERER = 3;
    static constexpr int QUAD_BASED_LINE_STRIP_RENDERER = 4;

    static std::shared_ptr<SGL> get();
    static std::shared_ptr<LineStripRenderer> getLineStripRenderer();
    /// The back end in use, without a reference count per call; valid until the next switch.
    static SGL& current() { return *renderer(); }
    static LineStripRenderer& currentLineStripRenderer() { return *lineStripRenderer(); }

    /// Fails with "Unknown renderer type: " and the number for anything but 1 or 2.
    static void setRenderer(int type);
    static void setRenderer(std::shared_ptr<SGL> sgl);
    /// Fails with "Unknown line strip renderer type: " and the number for anything but 3 or 4.
    static void setLineStripRenderer(int type);
    static void setLineStripRenderer(std::shared_ptr<LineStripRenderer> lsr);

private:
    static std::shared_ptr<SGL>& renderer();
    static std::shared_ptr<LineStripRenderer>& lineStripRenderer();
};

}  // namespace tavix
