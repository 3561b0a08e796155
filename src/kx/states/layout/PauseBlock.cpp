/*
 * Moves a translucent tile by its velocity each frame and bounces it off the screen's edges.
 */
#include "kx/states/layout/PauseBlock.h"

namespace kx {

PauseBlock::PauseBlock(const std::shared_ptr<tavix::Image>& image, Random& random)
    : img(image->copy()),
      x(float(random.nextInt(1000))),
      y(float(random.nextInt(750))),
      vX(float(random.nextInt(15)) / 10.0f + 0.2f),
      vY(float(random.nextInt(15)) / 10.0f + 0.2f) {
    img->setAlpha(0.4f);
}

void PauseBlock::update(int) {
    x += vX;
    y += vY;
    if (x < 0.0f) {
        x = 0.0f;
        vX = -vX;
    } else if (x > m_rightBound) {
        x = m_rightBound;
        vX = -vX;
    }
    if (y < 0.0f) {
        y = 0.0f;
        vY = -vY;
    } else if (y > m_bottomBound) {
        y = m_bottomBound;
        vY = -vY;
    }
}

void PauseBlock::render() { img->draw(x, y); }

}  // namespace kx
