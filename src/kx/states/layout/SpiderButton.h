#pragma once
// The hidden spider in the top-right corner of the scores screen: moving the pointer over the corner makes
// a spider jump down across the screen along a random curve and grants the global achievement SPIDER. The
// scores screen forwards its pointer moves, updates and draws; the spider is not an input listener.
#include <memory>

#include "kx/utils/Random.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/geom/Path.h"
#include "org/brenlo/tavix/geom/Rectangle.h"

namespace tavix {
class Graphics;
}

namespace kx {

class SpiderButton {
public:
    explicit SpiderButton(std::shared_ptr<Random> random = Random::fromClock());

    /// The spider of the cursor option; any jump is dropped.
    void reset();
    void mouseMoved(int oldx, int oldy, int newx, int newy);
    /// One point of the jump per frame.
    void update();
    void render(tavix::Graphics& g);

    int getX() const { return int(area.getX()); }
    int getY() const { return int(area.getY()); }
    bool isJumping() const { return path != nullptr; }
    const tavix::Path* getPath() const { return path.get(); }
    const std::shared_ptr<tavix::Image>& getImage() const { return img; }
    float getSpiderX() const { return x; }
    float getSpiderY() const { return y; }

    /// The jump's points: the start and the curve's segments.
    static constexpr int SEGMENTS = 170;

private:
    tavix::Rectangle area{924, 0, 100, 100};
    std::unique_ptr<tavix::Path> path;
    std::shared_ptr<tavix::Image> img;
    float x = 0, y = 0;
    int i = 0;
    bool over = false;
    std::shared_ptr<Random> random;
};

}  // namespace kx
