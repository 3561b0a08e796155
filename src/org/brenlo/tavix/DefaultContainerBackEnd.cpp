/*
 * Implements the container's back end by forwarding each call to a process-wide service. Display
 * and matrix calls go to the render back end singleton, drawing-context calls to the given
 * Graphics, sound settings to the SoundStore singleton, and texture resets to the texture loader.
 * Only loadIcon does work of its own: it decodes an image and copies its pixels out of the padded
 * texture buffer into a tightly packed RGBA array.
 */
#include "org/brenlo/tavix/DefaultContainerBackEnd.h"

#include <algorithm>

#include "org/brenlo/tavix/Font.h"
#include "org/brenlo/tavix/Graphics.h"
#include "org/brenlo/tavix/Music.h"
#include "org/brenlo/tavix/openal/OpenALDevice.h"
#include "org/brenlo/tavix/openal/SoundStore.h"
#include "org/brenlo/tavix/opengl/ImageIOImageData.h"
#include "org/brenlo/tavix/opengl/InternalTextureLoader.h"
#include "org/brenlo/tavix/opengl/TGAImageData.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "org/brenlo/tavix/opengl/renderer/SGL.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"

namespace tavix {

void DefaultContainerBackEnd::initDisplay(int width, int height) { Renderer::get()->initDisplay(width, height); }

void DefaultContainerBackEnd::setViewport(const std::optional<PictureArea>& area) {
    // With no area, the viewport stays as initDisplay set it.
    if (area) Renderer::get()->glViewport(area->x, area->y, area->width, area->height);
}

void DefaultContainerBackEnd::enterOrtho(int width, int height) { Renderer::get()->enterOrtho(width, height); }

void DefaultContainerBackEnd::clear() { Renderer::get()->glClear(SGL::GL_COLOR_BUFFER_BIT | SGL::GL_DEPTH_BUFFER_BIT); }

void DefaultContainerBackEnd::resetModelView() { Renderer::get()->glLoadIdentity(); }

void DefaultContainerBackEnd::flush() { Renderer::get()->flush(); }

std::shared_ptr<Graphics> DefaultContainerBackEnd::createGraphics(int width, int height) {
    return std::make_shared<Graphics>(width, height);
}

void DefaultContainerBackEnd::setGraphicsDimensions(Graphics& g, int width, int height) { g.setDimensions(width, height); }

void DefaultContainerBackEnd::resetGraphics(Graphics& g) {
    g.resetTransform();
    g.resetFont();
    g.resetLineWidth();
    g.setAntiAlias(false);
}

void DefaultContainerBackEnd::resetTransform(Graphics& g) { g.resetTransform(); }

std::shared_ptr<Font> DefaultContainerBackEnd::getFont(Graphics& g) { return g.getFont(); }

void DefaultContainerBackEnd::drawString(Font& font, float x, float y, const std::string& text) {
    font.drawString(x, y, text);
}

void DefaultContainerBackEnd::pollMusic(int delta) { Music::poll(delta); }
void DefaultContainerBackEnd::setMusicOn(bool on) { SoundStore::get().setMusicOn(on); }
void DefaultContainerBackEnd::setSoundOn(bool on) { SoundStore::get().setSoundsOn(on); }
bool DefaultContainerBackEnd::isMusicOn() { return SoundStore::get().isMusicOn(); }
bool DefaultContainerBackEnd::isSoundOn() { return SoundStore::get().soundsOn(); }
void DefaultContainerBackEnd::setMusicVolume(float volume) { SoundStore::get().setMusicVolume(volume); }
float DefaultContainerBackEnd::getMusicVolume() { return SoundStore::get().getMusicVolume(); }
void DefaultContainerBackEnd::setSoundVolume(float volume) { SoundStore::get().setSoundVolume(volume); }
float DefaultContainerBackEnd::getSoundVolume() { return SoundStore::get().getSoundVolume(); }
void DefaultContainerBackEnd::destroyAudio() {
    OpenALDevice::destroy();
    // The store's sources and buffers went with the device: a later container starts from a new store,
    // which opens a device of its own, instead of calling into one that is gone.
    SoundStore::get().clear();
}
// Empties the store but, unlike destroyAudio, does not close the audio device itself.
void DefaultContainerBackEnd::clearSounds() { SoundStore::get().clear(); }

void DefaultContainerBackEnd::clearTextures() { InternalTextureLoader::get().clear(); }

IconImage DefaultContainerBackEnd::loadIcon(const std::string& path) {
    std::unique_ptr<LoadableImageData> decoder;
    bool flipped = false;
    // The suffix test is case-sensitive, so "icon.TGA" goes to the general reader. Paths shorter
    // than four characters skip the compare.
    if (path.size() >= 4 && path.compare(path.size() - 4, 4, ".tga") == 0) {
        decoder = std::make_unique<TGAImageData>();
        flipped = true;
    } else {
        decoder = std::make_unique<ImageIOImageData>();
    }
    auto in = ResourceLoader::getResourceAsStream(path);
    // The returned buffer holds getTexWidth() pixels per row, each getDepth() bits wide, which is
    // what the copy below assumes.
    auto buffer = decoder->loadImage(*in, flipped, false, std::nullopt);
    // The decoded picture sits in the top-left corner of a power-of-two buffer; the icon is the picture.
    IconImage icon;
    icon.width = decoder->getWidth();
    icon.height = decoder->getHeight();
    // Bytes per pixel: 32-bit data gives 4 and 24-bit gives 3, in which case the loop writes alpha
    // 255.
    int depth = decoder->getDepth() / 8;
    // Row length uses the padded texture width, not the picture width. For example, a 100-wide
    // 32-bit picture in a 128-wide buffer has a stride of 512 bytes.
    int stride = decoder->getTexWidth() * depth;
    // Output is always four bytes per pixel, whatever the source depth; reserving avoids regrowth
    // during the insert loop.
    icon.rgba.reserve(static_cast<size_t>(icon.width) * icon.height * 4);
    for (int y = 0; y < icon.height; y++) {
        const uint8_t* row = buffer->data() + static_cast<size_t>(y) * stride;
        for (int x = 0; x < icon.width; x++) {
            const uint8_t* p = row + x * depth;
            icon.rgba.insert(icon.rgba.end(), {p[0], p[1], p[2], depth == 4 ? p[3] : uint8_t(255)});
        }
    }
    return icon;
}

void DefaultContainerBackEnd::setTexture16Bit() { InternalTextureLoader::get().set16BitMode(); }

}  // namespace tavix
