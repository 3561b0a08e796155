/*
 * Keeps one process-wide back end and one line-strip renderer, which start as an immediate-mode
 * back end and a default line-strip renderer on first use. Either can be replaced by a type number
 * or by a given object. get() hands out a shared copy that keeps its object alive across a switch,
 * while current() returns a bare reference.
 */
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"

#include <stdexcept>
#include <string>

#include "org/brenlo/tavix/opengl/renderer/DefaultLineStripRenderer.h"
#include "org/brenlo/tavix/opengl/renderer/ImmediateModeOGLRenderer.h"
#include "org/brenlo/tavix/opengl/renderer/QuadBasedLineStripRenderer.h"
#include "org/brenlo/tavix/opengl/renderer/VAOGLRenderer.h"

namespace tavix {

// Never destroyed: textures held by other statics free their names through the back end at exit.
std::shared_ptr<SGL>& Renderer::renderer() {
    static auto* current = new std::shared_ptr<SGL>(std::make_shared<ImmediateModeOGLRenderer>());
    return *current;
}

std::shared_ptr<LineStripRenderer>& Renderer::lineStripRenderer() {
    // Created and kept for the whole run in the same way as the back end above.
    static auto* current = new std::shared_ptr<LineStripRenderer>(std::make_shared<DefaultLineStripRenderer>());
    return *current;
}

std::shared_ptr<SGL> Renderer::get() { return renderer(); }

std::shared_ptr<LineStripRenderer> Renderer::getLineStripRenderer() { return lineStripRenderer(); }

// Builds a new back end on every call, even for the type already in use; the old one is released
// once no copy from get() still holds it.
void Renderer::setRenderer(int type) {
    switch (type) {
    case IMMEDIATE_RENDERER:
        setRenderer(std::make_shared<ImmediateModeOGLRenderer>());
        return;
    case VERTEX_ARRAY_RENDERER:
        setRenderer(std::make_shared<VAOGLRenderer>());
        return;
    default:
        // An unknown type throws before anything is replaced, so the current back end stays.
        throw std::runtime_error("Unknown renderer type: " + std::to_string(type));
    }
}

void Renderer::setRenderer(std::shared_ptr<SGL> sgl) { renderer() = std::move(sgl); }

void Renderer::setLineStripRenderer(int type) {
    switch (type) {
    case DEFAULT_LINE_STRIP_RENDERER:
        setLineStripRenderer(std::make_shared<DefaultLineStripRenderer>());
        return;
    case QUAD_BASED_LINE_STRIP_RENDERER:
        setLineStripRenderer(std::make_shared<QuadBasedLineStripRenderer>());
        return;
    default:
        // An unknown type throws here too, and the current line-strip renderer stays.
        throw std::runtime_error("Unknown line strip renderer type: " + std::to_string(type));
    }
}

void Renderer::setLineStripRenderer(std::shared_ptr<LineStripRenderer> lsr) { lineStripRenderer() = std::move(lsr); }

}  // namespace tavix
