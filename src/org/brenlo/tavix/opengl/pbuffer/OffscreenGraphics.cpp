/*
 * Base of the image contexts. It sizes the surface from the image's texture and sets the OpenGL
 * state and the y-up projection each time a context becomes current. It also gives the pbuffer
 * contexts their enter, leave and destroy steps. enterPbuffer opens a TavixCallable safe block
 * that the matching leavePbuffer closes; when entering fails, the block is closed before the error
 * is raised, so the caller must not call leavePbuffer then.
 */
#include "org/brenlo/tavix/opengl/pbuffer/OffscreenGraphics.h"

#include <stdexcept>

#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/TavixCallable.h"
#include "org/brenlo/tavix/platform/Platform.h"
#include "org/brenlo/tavix/platform/PlatformException.h"
#include "org/brenlo/tavix/util/Log.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "org/brenlo/tavix/opengl/renderer/SGL.h"

namespace tavix {

namespace {

int textureSide(const std::shared_ptr<Texture>& texture, bool width) {
    // An image without a texture gives a 0 by 0 surface until setSurface sets it.
    if (!texture) return 0;
    return width ? texture->getTextureWidth() : texture->getTextureHeight();
}

}  // namespace

OffscreenGraphics::OffscreenGraphics(Image& image)
    : Graphics(textureSide(image.getTexture(), true), textureSide(image.getTexture(), false)), image(image) {}

void OffscreenGraphics::setSurface(int textureWidth, int textureHeight) {
    screenWidth = textureWidth;
    screenHeight = textureHeight;
}

void OffscreenGraphics::flush() {
    Graphics::flush();
    image.flushPixelData();
}

void OffscreenGraphics::initGL() {
    SGL& gl = Renderer::current();
    gl.glEnable(SGL::GL_TEXTURE_2D);
    gl.glShadeModel(SGL::GL_SMOOTH);
    gl.glDisable(SGL::GL_DEPTH_TEST);
    gl.glDisable(SGL::GL_LIGHTING);
    gl.glClearColor(0, 0, 0, 0);
    gl.glClearDepth(1);
    gl.glEnable(SGL::GL_BLEND);
    gl.glBlendFunc(SGL::GL_SRC_ALPHA, SGL::GL_ONE_MINUS_SRC_ALPHA);
    // The viewport covers the whole texture: a 128x64 texture gives a 128x64 viewport, whatever
    // part of it the picture uses.
    gl.glViewport(0, 0, screenWidth, screenHeight);
    gl.glMatrixMode(SGL::GL_MODELVIEW);
    gl.glLoadIdentity();
    enterOrtho();
}

// y grows upward: a point drawn at row y lands in texture row y, the picture's row y from the top.
void OffscreenGraphics::enterOrtho() {
    SGL& gl = Renderer::current();
    gl.glMatrixMode(SGL::GL_PROJECTION);
    gl.glLoadIdentity();
    gl.glOrtho(0, screenWidth, 0, screenHeight, 1, -1);
    gl.glMatrixMode(SGL::GL_MODELVIEW);
}

void OffscreenGraphics::enterPbuffer(Platform& platform, const std::shared_ptr<PBuffer>& pbuffer,
                                     const std::function<void()>& rebuild, bool logCause) {
    TavixCallable::enterSafeBlock();
    try {
        if (!pbuffer) throw PlatformException("The pbuffer was destroyed");
        if (platform.isPbufferLost(*pbuffer)) {
            platform.destroyPbuffer(*pbuffer);
            // The lost pbuffer is destroyed before rebuild() makes a new one; rebuild may replace
            // the object that pbuffer refers to, so the next line makes the new one current.
            rebuild();
        }
        platform.makePbufferCurrent(*pbuffer);
    } catch (const std::exception& e) {
        Log::error("Failed to recreate the PBuffer");
        if (logCause) Log::error(e);
        // Left here because the caller gets an exception instead of a current pbuffer and never
        // reaches leavePbuffer.
        TavixCallable::leaveSafeBlock();
        std::throw_with_nested(std::runtime_error("Failed to recreate the PBuffer"));
    }
}

void OffscreenGraphics::leavePbuffer(Platform& platform) {
    try {
        platform.makeDisplayCurrent();
    } catch (const std::exception& e) {
        Log::error(e);
    }
    // Runs even when going back to the display failed, so the safe block is always closed.
    TavixCallable::leaveSafeBlock();
}

void OffscreenGraphics::destroyPbuffer(Platform& platform, std::shared_ptr<PBuffer>& pbuffer) {
    if (pbuffer) platform.destroyPbuffer(*pbuffer);
    pbuffer.reset();
}

}  // namespace tavix
