#include "org/brenlo/tavix/DefaultContainerBackEnd.h"

#include <GL/gl.h>

#include "org/brenlo/tavix/TavixException.h"

namespace tavix {

// The render back end, drawing context and sound store are wired in as they arrive; until then the
// GL calls are made here directly and sound settings are only kept.

void DefaultContainerBackEnd::initDisplay(int width, int height) {
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_MODELVIEW);
}

void DefaultContainerBackEnd::enterOrtho(int width, int height) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, height, 0, 1, -1);
    glMatrixMode(GL_MODELVIEW);
}

void DefaultContainerBackEnd::clear() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

void DefaultContainerBackEnd::resetModelView() { glLoadIdentity(); }

void DefaultContainerBackEnd::flush() { glFlush(); }

std::shared_ptr<Graphics> DefaultContainerBackEnd::createGraphics(int, int) { return nullptr; }
void DefaultContainerBackEnd::setGraphicsDimensions(Graphics&, int, int) {}
void DefaultContainerBackEnd::resetGraphics(Graphics&) {}
void DefaultContainerBackEnd::resetTransform(Graphics&) {}
std::shared_ptr<Font> DefaultContainerBackEnd::getFont(Graphics&) { return nullptr; }
void DefaultContainerBackEnd::drawString(Font&, float, float, const std::string&) {}

void DefaultContainerBackEnd::pollMusic(int) {}
void DefaultContainerBackEnd::setMusicOn(bool on) { musicOn = on; }
void DefaultContainerBackEnd::setSoundOn(bool on) { soundOn = on; }
bool DefaultContainerBackEnd::isMusicOn() { return musicOn; }
bool DefaultContainerBackEnd::isSoundOn() { return soundOn; }
void DefaultContainerBackEnd::setMusicVolume(float volume) { musicVolume = volume; }
float DefaultContainerBackEnd::getMusicVolume() { return musicVolume; }
void DefaultContainerBackEnd::setSoundVolume(float volume) { soundVolume = volume; }
float DefaultContainerBackEnd::getSoundVolume() { return soundVolume; }
void DefaultContainerBackEnd::destroyAudio() {}
void DefaultContainerBackEnd::clearSounds() {}
void DefaultContainerBackEnd::clearTextures() {}

IconImage DefaultContainerBackEnd::loadIcon(const std::string& path) {
    throw TavixException("No image decoder for " + path);
}

void DefaultContainerBackEnd::setTexture16Bit() {}

}  // namespace tavix
