#pragma once
// A translucent board tile drifting across the screen and bouncing off its edges; the menu backdrop and
// the pause screen fill the screen with them.
#include <memory>

#include "kx/utils/Random.h"
#include "org/brenlo/tavix/Image.h"

namespace kx {

class PauseBlock {
public:
    /// A copy of image at alpha 0.4, at a random place, drifting down and right at 0.2 to 1.6 pixels a frame.
    PauseBlock(const std::shared_ptr<tavix::Image>& image, Random& random);

    /// One step per frame; delta is not used.
    void update(int delta);
    void render();

    const std::shared_ptr<tavix::Image>& getImage() const { return img; }

    static constexpr int DIAMETER = 25;

private:
    std::shared_ptr<tavix::Image> img;

public:
    float x, y;
    float vX, vY;
    static constexpr float m_rightBound = 1024.0f - DIAMETER;
    static constexpr float m_bottomBound = 768.0f - DIAMETER;
};

}  // namespace kx
