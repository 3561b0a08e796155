#pragma once
// For tests of the exact calls an engine type makes, recorded at OpenGL's entry points: while one exists the
// back end is an immediate one that sends every translation on to OpenGL as it comes, instead of adding it to
// the vertices that follow. The back end before it comes back when it goes.
#include <memory>

#include "org/brenlo/tavix/opengl/renderer/ImmediateModeOGLRenderer.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"

namespace kxtest {

class PassThroughBackEnd {
public:
    PassThroughBackEnd() { tavix::Renderer::setRenderer(std::make_shared<Unfolded>()); }
    ~PassThroughBackEnd() { tavix::Renderer::setRenderer(saved); }
    PassThroughBackEnd(const PassThroughBackEnd&) = delete;
    PassThroughBackEnd& operator=(const PassThroughBackEnd&) = delete;

private:
    struct Unfolded : tavix::ImmediateModeOGLRenderer {
        Unfolded() { foldTranslations = false; }
    };
    std::shared_ptr<tavix::SGL> saved = tavix::Renderer::get();
};

}  // namespace kxtest
