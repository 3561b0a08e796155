/*
 * A context whose pbuffer is bound as the texture image of the image's texture, so drawing shows
 * in the texture without a copy. init makes a new texture at the image's size and a pbuffer of
 * that texture's size. It draws the old picture into the pbuffer and then hands the image the new
 * texture. enable releases the pbuffer from the texture before drawing; disable flushes the
 * renderer and binds the pbuffer to the texture again.
 */
#include "org/brenlo/tavix/opengl/pbuffer/PBufferGraphics.h"

#include <string>

#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/opengl/InternalTextureLoader.h"
#include "org/brenlo/tavix/opengl/TextureImpl.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "org/brenlo/tavix/platform/Platform.h"
#include "org/brenlo/tavix/util/Log.h"

namespace tavix {

PBufferGraphics::PBufferGraphics(Image& image) : OffscreenGraphics(image), platform(Platform::getDefault()) {
    Log::debug("Creating pbuffer(rtt) " + std::to_string(image.getWidth()) + "x" + std::to_string(image.getHeight()));
    int caps = platform->getPbufferCapabilities();
    if (!(caps & Platform::PBUFFER_SUPPORTED)) throw TavixException(NO_PBUFFERS);
    if (!(caps & Platform::RENDER_TEXTURE_SUPPORTED)) {
        throw TavixException(
            "Your OpenGL card does not support Render-To-Texture and hence can't handle the dynamic images required "
            "for this application.");
    }
    init();
}

void PBufferGraphics::init() {
    try {
        std::shared_ptr<TextureImpl> texture =
            InternalTextureLoader::get().createTexture(image.getWidth(), image.getHeight(), image.getFilter());
        setSurface(texture->getTextureWidth(), texture->getTextureHeight());
        pbuffer = platform->createPbuffer(screenWidth, screenHeight, true);
        platform->makePbufferCurrent(*pbuffer);
        initGL();
        Renderer::current().glBindTexture(SGL::GL_TEXTURE_2D, texture->getTextureID());
        // The pbuffer is released from the new texture before anything is drawn into it.
        platform->releasePbufferTexImage(*pbuffer);
        // Drawn before setTexture, so this still draws the old texture's picture.
        image.draw(0, 0);
        image.setTexture(texture);
        platform->makeDisplayCurrent();
    } catch (const std::exception& e) {
        Log::error(e);
        throw TavixException(PBUFFER_FAILED, std::current_exception());
    }
}

void PBufferGraphics::enable() {
    // init() sets the pbuffer member again, which the check reads through the reference.
    enterPbuffer(*platform, pbuffer, [this] { init(); }, false);
    image.getTexture()->bind();
    platform->releasePbufferTexImage(*pbuffer);
    TextureImpl::unbind();
    initGL();
}

void PBufferGraphics::disable() {
    Renderer::current().flush();
    // The image's texture is bound first, so bindPbufferTexImage acts with that texture current.
    Renderer::current().glBindTexture(SGL::GL_TEXTURE_2D, image.getTexture()->getTextureID());
    platform->bindPbufferTexImage(*pbuffer);
    leavePbuffer(*platform);
}

void PBufferGraphics::destroy() {
    Graphics::destroy();
    destroyPbuffer(*platform, pbuffer);
}

}  // namespace tavix
