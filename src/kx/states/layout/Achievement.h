#pragma once
// The badge of one achievement, sin, global achievement or special bonus: its image with a caption, a drop
// shadow, and an optional pulse. A badge not yet won shows only its shadow.
#include <memory>
#include <string>

#include "kx/states/layout/TextLabel.h"
#include "org/brenlo/tavix/Image.h"

namespace tavix {
class GameContainer;
class Graphics;
}  // namespace tavix

namespace kx {

class Achievement {
public:
    /// textId is the dictionary id of the caption; (x, y) the image's top-left on the achievements screen.
    Achievement(std::shared_ptr<tavix::Image> image, std::string textId, int x, int y);

    /// Back to rest: scale 1, not pulsing.
    void Reset();
    /// One pulse step per frame while pulsing.
    void update(int delta);
    void render(tavix::GameContainer& container, tavix::Graphics& g);

    const std::shared_ptr<tavix::Image>& getImage() const { return img; }
    const std::string& getTextId() const { return txt; }
    const TextLabel& getLabel() const { return label; }
    int getX() const { return x; }
    int getY() const { return y; }

    static constexpr int SHADOW_OFFSET = 6;

private:
    /// The image scaled by `scale` and centred on the image's own centre moved by (dx, dy), or at its
    /// corner moved so when at rest.
    void drawAt(int dx, int dy, const tavix::Color& filter);

    std::shared_ptr<tavix::Image> img;
    std::string txt;
    TextLabel label;
    int x, y;

public:
    float scale = 1.0f;
    bool isVisible = false;

private:
    bool grow = false;

public:
    bool pulse = false;
};

}  // namespace kx
