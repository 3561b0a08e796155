#pragma once
// The container's back end for the real program: the render back end, the drawing context, the
// texture loader, the image decoders for icons and the sound store.
#include "org/brenlo/tavix/ContainerBackEnd.h"

namespace tavix {

class DefaultContainerBackEnd : public ContainerBackEnd {
public:
    void initDisplay(int width, int height) override;
    void setViewport(const std::optional<PictureArea>& area) override;
    void enterOrtho(int width, int height) override;
    void clear() override;
    void resetModelView() override;
    void flush() override;
    std::shared_ptr<Graphics> createGraphics(int width, int height) override;
    void setGraphicsDimensions(Graphics& g, int width, int height) override;
    void resetGraphics(Graphics& g) override;
    void resetTransform(Graphics& g) override;
    std::shared_ptr<Font> getFont(Graphics& g) override;
    void drawString(Font& font, float x, float y, const std::string& text) override;
    void pollMusic(int delta) override;
    void setMusicOn(bool on) override;
    void setSoundOn(bool on) override;
    bool isMusicOn() override;
    bool isSoundOn() override;
    void setMusicVolume(float volume) override;
    float getMusicVolume() override;
    void setSoundVolume(float volume) override;
    float getSoundVolume() override;
    void destroyAudio() override;
    void clearSounds() override;
    void clearTextures() override;
    IconImage loadIcon(const std::string& path) override;
    void setTexture16Bit() override;
};

}  // namespace tavix
