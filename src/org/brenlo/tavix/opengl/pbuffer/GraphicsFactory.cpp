/*
 * Keeps one drawing context per texture, in a map keyed by the raw texture pointer, and builds new
 * contexts from what the renderer and platform offer. Each creation reads the capabilities again
 * and tries a frame-buffer context first. Once that constructor throws, it uses only pbuffers
 * until setUseFBO turns frame buffers back on: render-to-texture where the platform offers it,
 * otherwise a copying pbuffer. Releasing takes the entry out of the map before the context is
 * flushed and destroyed.
 */
#include "org/brenlo/tavix/opengl/pbuffer/GraphicsFactory.h"

#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/opengl/pbuffer/FBOGraphics.h"
#include "org/brenlo/tavix/opengl/pbuffer/PBufferGraphics.h"
#include "org/brenlo/tavix/opengl/pbuffer/PBufferUniqueGraphics.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "org/brenlo/tavix/platform/Platform.h"
#include "org/brenlo/tavix/util/Log.h"

namespace tavix {

// All three start true so that the first init can only narrow them; setUseFBO can clear fbo before
// that.
bool GraphicsFactory::fbo = true;
bool GraphicsFactory::pbuffer = true;
bool GraphicsFactory::pbufferRT = true;

namespace {

const char* text(bool value) { return value ? "true" : "false"; }

}  // namespace

std::map<const Texture*, std::shared_ptr<Graphics>>& GraphicsFactory::graphics() {
    // Never destroyed: images held in static storage ask it when they go at exit.
    static auto* map = new std::map<const Texture*, std::shared_ptr<Graphics>>();
    return *map;
}

void GraphicsFactory::init() {
    // A failed frame buffer is never tried again in this run.
    if (fbo) fbo = Renderer::current().canFramebufferObject();
    // Unlike fbo, the pbuffer flags are read anew on every call, so they follow the platform's
    // current report.
    int caps = Platform::getDefault()->getPbufferCapabilities();
    pbuffer = (caps & Platform::PBUFFER_SUPPORTED) != 0;
    pbufferRT = (caps & Platform::RENDER_TEXTURE_SUPPORTED) != 0;
    // Fails only when all three are off.
    if (!fbo && !pbuffer && !pbufferRT) {
        throw TavixException(
            "Your OpenGL card does not support offscreen buffers and hence can't handle the dynamic images required "
            "for this application.");
    }
    Log::info(std::string("Offscreen Buffers FBO=") + text(fbo) + " PBUFFER=" + text(pbuffer) +
              " PBUFFERRT=" + text(pbufferRT));
}

std::shared_ptr<Graphics> GraphicsFactory::createGraphics(Image& image) {
    init();
    if (fbo) {
        try {
            return std::make_shared<FBOGraphics>(image);
        } catch (const std::exception& e) {
            fbo = false;
            Log::warn("FBO failed in use, falling back to PBuffer", e);
        }
    }
    if (pbuffer) {
        if (pbufferRT) return std::make_shared<PBufferGraphics>(image);
        return std::make_shared<PBufferUniqueGraphics>(image);
    }
    // Reached when frame buffers are off and the platform reports no plain pbuffer support, even
    // if it reports render-to-texture.
    throw TavixException("Failed to create offscreen buffer even though the card reports it's possible");
}

std::shared_ptr<Graphics> GraphicsFactory::getGraphicsForImage(Image& image) {
    std::shared_ptr<Texture> texture = image.getTexture();
    if (!texture) throw TavixException("Image has no texture");
    auto& map = graphics();
    if (auto found = map.find(texture.get()); found != map.end()) return found->second;
    std::shared_ptr<Graphics> g = createGraphics(image);
    // The key is read again because building a context gives the image a new texture. An image on
    // texture A gets its context stored under B, the texture it holds afterwards, and nothing is
    // stored under A.
    map[image.getTexture().get()] = g;
    return g;
}

namespace {

// Removes the entry and destroys its context; one released while current is closed first, so that the
// next make-current does not run disable on a destroyed target.
void release(std::map<const Texture*, std::shared_ptr<Graphics>>& map,
             std::map<const Texture*, std::shared_ptr<Graphics>>::iterator entry) {
    // Taken out of the map first, so the context outlives the erase and the map no longer hands it
    // out while it is flushed and destroyed.
    std::shared_ptr<Graphics> g = std::move(entry->second);
    map.erase(entry);
    g->flush();
    g->destroy();
}

}  // namespace

void GraphicsFactory::releaseGraphicsForImage(Image& image) {
    std::shared_ptr<Texture> texture = image.getTexture();
    if (!texture) return;
    auto& map = graphics();
    if (auto found = map.find(texture.get()); found != map.end()) release(map, found);
}

void GraphicsFactory::releaseGraphicsOwnedBy(Image& image) {
    std::shared_ptr<Texture> texture = image.getTexture();
    if (!texture) return;
    auto& map = graphics();
    auto found = map.find(texture.get());
    if (found == map.end()) return;
    // A context that is not an offscreen one gives null here and is left in place.
    auto* context = dynamic_cast<OffscreenGraphics*>(found->second.get());
    if (context && &context->getImage() == &image) release(map, found);
}

}  // namespace tavix
