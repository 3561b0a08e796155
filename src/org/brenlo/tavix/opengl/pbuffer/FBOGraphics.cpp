/*
 * Draws offscreen into an image by attaching a new texture to a frame buffer object. Construction
 * makes the frame buffer and texture, copies the image's current picture into it, and gives the
 * image the new texture. The enable and disable methods must be called as a pair: they push and
 * pop the GL attributes and both matrices, and enter and leave the safe block around drawing. When
 * init fails, or after destroy, valid is false, so enable refuses and the frame buffer is never
 * deleted twice.
 */
#include "org/brenlo/tavix/opengl/pbuffer/FBOGraphics.h"

#include <stdexcept>
#include <string>

#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/TavixCallable.h"
#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/opengl/InternalTextureLoader.h"
#include "org/brenlo/tavix/opengl/TextureImpl.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "org/brenlo/tavix/util/Log.h"

namespace tavix {

namespace {

constexpr int GL_FRAMEBUFFER_EXT = 0x8D40;
constexpr int GL_COLOR_ATTACHMENT0_EXT = 0x8CE0;
constexpr int GL_FRAMEBUFFER_COMPLETE_EXT = 0x8CD5;
constexpr int GL_BACK = 0x0405;
constexpr unsigned GL_ALL_ATTRIB_BITS = 0xFFFFF;
constexpr unsigned GL_CLIENT_ALL_ATTRIB_BITS = 0xFFFFFFFF;

// Unknown codes return null, so completeCheck reports the raw status number.
const char* incompleteName(int status) {
    switch (status) {
        case 0x8CD6: return "GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT";
        case 0x8CD7: return "GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT";
        case 0x8CD9: return "GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT";
        case 0x8CDA: return "GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT";
        case 0x8CDB: return "GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER_EXT";
        case 0x8CDC: return "GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER_EXT";
        default: return nullptr;
    }
}

}  // namespace

FBOGraphics::FBOGraphics(Image& image) : OffscreenGraphics(image) {
    Log::debug("Creating FBO " + std::to_string(image.getWidth()) + "x" + std::to_string(image.getHeight()));
    // The check runs before any GL name is made, so a refusal leaves nothing to clean up.
    if (!Renderer::current().canFramebufferObject()) {
        throw TavixException(
            "Your OpenGL card does not support FBO and hence can't handle the dynamic images required for this "
            "application.");
    }
    init();
}

void FBOGraphics::completeCheck() {
    int status = Renderer::current().glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT);
    if (status == GL_FRAMEBUFFER_COMPLETE_EXT) return;
    if (const char* name = incompleteName(status)) {
        throw TavixException("FrameBuffer: " + std::to_string(FBO) + ", has caused a " + name + " exception");
    }
    throw TavixException("Unexpected reply from glCheckFramebufferStatusEXT: " + std::to_string(status));
}

void FBOGraphics::init() {
    int name = 0;
    Renderer::current().glGenFramebuffersEXT({&name, 1});
    FBO = static_cast<std::uint32_t>(name);
    try {
        std::shared_ptr<TextureImpl> texture =
            InternalTextureLoader::get().createTexture(image.getWidth(), image.getHeight(), image.getFilter());
        // The drawing surface takes the texture's own sides, not the image's.
        setSurface(texture->getTextureWidth(), texture->getTextureHeight());
        SGL& gl = Renderer::current();
        gl.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, name);
        gl.glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, SGL::GL_TEXTURE_2D,
                                     texture->getTextureID(), 0);
        // Completeness is checked before anything is drawn into the frame buffer.
        completeCheck();
        unbind();
        clear();
        flush();
        // Copies the picture the image shows now into the new texture; the old texture may be shared
        // with other images of the same file, so it is not released.
        drawImage(image, 0, 0);
        image.setTexture(texture);
    } catch (const std::exception&) {
        // The frame buffer is useless now: leave the window as the target and give the name back.
        flush();
        unbind();
        deleteFramebuffer();
        // Marks the object dead, so enable throws and destroy does not delete the frame buffer
        // name a second time.
        valid = false;
        throw TavixException("Failed to create new texture for FBO", std::current_exception());
    }
}

void FBOGraphics::bind() {
    SGL& gl = Renderer::current();
    gl.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, static_cast<int>(FBO));
    // Pixel reads then come from the attached texture rather than the window.
    gl.glReadBuffer(GL_COLOR_ATTACHMENT0_EXT);
}

void FBOGraphics::unbind() {
    SGL& gl = Renderer::current();
    gl.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    gl.glReadBuffer(GL_BACK);
}

void FBOGraphics::deleteFramebuffer() {
    const int name = static_cast<int>(FBO);
    Renderer::current().glDeleteFramebuffersEXT({&name, 1});
}

void FBOGraphics::enable() {
    if (!valid) throw std::runtime_error("Attempt to use a destroy()ed offscreen graphics context.");
    TavixCallable::enterSafeBlock();
    SGL& gl = Renderer::current();
    gl.glPushAttrib(GL_ALL_ATTRIB_BITS);
    gl.glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    gl.glMatrixMode(SGL::GL_PROJECTION);
    gl.glPushMatrix();
    gl.glMatrixMode(SGL::GL_MODELVIEW);
    gl.glPushMatrix();
    bind();
    initGL();
}

void FBOGraphics::disable() {
    // Queued drawing is flushed while the frame buffer is still bound, so it lands in the texture.
    Renderer::current().flush();
    unbind();
    SGL& gl = Renderer::current();
    gl.glPopClientAttrib();
    gl.glPopAttrib();
    gl.glMatrixMode(SGL::GL_MODELVIEW);
    gl.glPopMatrix();
    gl.glMatrixMode(SGL::GL_PROJECTION);
    gl.glPopMatrix();
    // Leaves the modelview matrix selected, as callers expect after enable.
    gl.glMatrixMode(SGL::GL_MODELVIEW);
    TavixCallable::leaveSafeBlock();
}

void FBOGraphics::destroy() {
    Graphics::destroy();
    // Deletes only once. After a failed init or an earlier destroy, the name is already gone.
    if (valid) deleteFramebuffer();
    valid = false;
}

}  // namespace tavix
