/*
 * Stands in for the container back end in tests: each frame, text and audio call that matters is
 * appended as a short text to a log vector the test owns, and calls with no visible effect do
 * nothing. Audio switches and volumes live in fields, so each getter returns what its setter
 * stored. The log holds only the order and arguments of calls, never pixels.
 */
#pragma once
// A container back end that draws nothing and writes what it was asked into a call log shared with
// the fake platform, so tests see the frame's order across both.
#include <string>
#include <vector>

#include "org/brenlo/tavix/ContainerBackEnd.h"

namespace kxtest {

class RecordingBackEnd : public tavix::ContainerBackEnd {
public:
    // Keeps a reference, not a copy: the vector must outlive this back end, and entries from every
    // writer of the same vector interleave in call order.
    explicit RecordingBackEnd(std::vector<std::string>& calls) : calls(calls) {}

    void initDisplay(int width, int height) override { log("initDisplay", width, height); }
    void enterOrtho(int width, int height) override { log("enterOrtho", width, height); }
    /// Logged as "viewport x y width height", or "viewport none".
    void setViewport(const std::optional<tavix::PictureArea>& area) override {
        calls.push_back(area ? "viewport " + std::to_string(area->x) + " " + std::to_string(area->y) + " " +
                                   std::to_string(area->width) + " " + std::to_string(area->height)
                             : std::string("viewport none"));
    }
    void clear() override { calls.push_back("clear"); }
    void resetModelView() override {}
    void flush() override { calls.push_back("flush"); }
    /// A context without a surface: nothing here draws.
    std::shared_ptr<tavix::Graphics> createGraphics(int, int) override;
    void setGraphicsDimensions(tavix::Graphics&, int, int) override {}
    void resetGraphics(tavix::Graphics&) override {}
    void resetTransform(tavix::Graphics&) override {}
    std::shared_ptr<tavix::Font> getFont(tavix::Graphics&) override { return nullptr; }
    // The text is logged bare, with no prefix; the font argument, null from getFont, is never
    // touched.
    void drawString(tavix::Font&, float, float, const std::string& text) override { calls.push_back(text); }
    void pollMusic(int delta) override { log("music", delta); }
    void setMusicOn(bool on) override { musicOn = on; }
    void setSoundOn(bool on) override { soundOn = on; }
    bool isMusicOn() override { return musicOn; }
    bool isSoundOn() override { return soundOn; }
    void setMusicVolume(float v) override { musicVolume = v; }
    float getMusicVolume() override { return musicVolume; }
    void setSoundVolume(float v) override { soundVolume = v; }
    float getSoundVolume() override { return soundVolume; }
    void destroyAudio() override { calls.push_back("destroyAudio"); }
    void clearSounds() override { calls.push_back("clearSounds"); }
    void clearTextures() override { calls.push_back("clearTextures"); }
    tavix::IconImage loadIcon(const std::string& path) override;
    void setTexture16Bit() override { calls.push_back("texture16"); }

    std::vector<std::string>& calls;
    // Sound and music start on and both volumes at zero; the setters change only these fields and
    // add nothing to the log.
    bool musicOn = true;
    bool soundOn = true;
    float musicVolume = 0;
    float soundVolume = 0;

private:
    // Name and numbers are joined by single spaces, e.g. log("enterOrtho", 800, 600) gives
    // "enterOrtho 800 600".
    void log(const std::string& what, int a) { calls.push_back(what + " " + std::to_string(a)); }
    void log(const std::string& what, int a, int b) {
        calls.push_back(what + " " + std::to_string(a) + " " + std::to_string(b));
    }
};

}  // namespace kxtest
