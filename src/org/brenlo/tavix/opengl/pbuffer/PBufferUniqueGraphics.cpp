/*
 * A context that draws into a pbuffer of its own and copies the pixels into the image's texture
 * each time drawing ends. init makes a new texture of the image's size and a pbuffer of that
 * texture's size. It draws the old picture into the pbuffer, copies the result into the new
 * texture and hands that texture to the image, ending on the display context.
 */
#include "org/brenlo/tavix/opengl/pbuffer/PBufferUniqueGraphics.h"

#include <string>

#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/opengl/InternalTextureLoader.h"
#include "org/brenlo/tavix/opengl/TextureImpl.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "org/brenlo/tavix/platform/Platform.h"
#include "org/brenlo/tavix/util/Log.h"

namespace tavix {

namespace {

// Copies the pbuffer's pixels into the texture.
void copyInto(Texture& texture) {
    SGL& gl = Renderer::current();
    gl.glBindTexture(SGL::GL_TEXTURE_2D, texture.getTextureID());
    // The copy starts at the pbuffer's origin and spans the texture's full size, rows from the
    // bottom, which the y-up projection has filled with the picture's top rows.
    gl.glCopyTexImage2D(SGL::GL_TEXTURE_2D, 0, SGL::GL_RGBA, 0, 0, texture.getTextureWidth(),
                        texture.getTextureHeight(), 0);
}

}  // namespace

PBufferUniqueGraphics::PBufferUniqueGraphics(Image& image)
    : OffscreenGraphics(image), platform(Platform::getDefault()) {
    Log::debug("Creating pbuffer(unique) " + std::to_string(image.getWidth()) + "x" +
               std::to_string(image.getHeight()));
    if (!(platform->getPbufferCapabilities() & Platform::PBUFFER_SUPPORTED)) throw TavixException(NO_PBUFFERS);
    init();
}

void PBufferUniqueGraphics::init() {
    try {
        std::shared_ptr<TextureImpl> texture =
            InternalTextureLoader::get().createTexture(image.getWidth(), image.getHeight(), image.getFilter());
        setSurface(texture->getTextureWidth(), texture->getTextureHeight());
        pbuffer = platform->createPbuffer(screenWidth, screenHeight, false);
        platform->makePbufferCurrent(*pbuffer);
        initGL();
        // The old picture is drawn before setTexture replaces the texture it comes from.
        image.draw(0, 0);
        copyInto(*texture);
        image.setTexture(texture);
        platform->makeDisplayCurrent();
    } catch (const std::exception& e) {
        Log::error(e);
        throw TavixException(PBUFFER_FAILED, std::current_exception());
    }
}

void PBufferUniqueGraphics::enable() {
    // Unlike the render-to-texture context, this one also logs the cause of a failed rebuild.
    enterPbuffer(*platform, pbuffer, [this] { init(); }, true);
    TextureImpl::unbind();
    initGL();
}

// The render back end is not flushed first: the copy takes what the pbuffer holds now.
void PBufferUniqueGraphics::disable() {
    copyInto(*image.getTexture());
    leavePbuffer(*platform);
}

void PBufferUniqueGraphics::destroy() {
    Graphics::destroy();
    destroyPbuffer(*platform, pbuffer);
}

}  // namespace tavix
