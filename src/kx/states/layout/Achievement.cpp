/*
 * Draws one badge and drives its optional pulse. The caption's text is looked up once from the
 * dictionary id at construction, in a box 30 left of the image and 120 below its top. render
 * always draws the shadow, and draws image and caption only when isVisible. update changes scale
 * while pulse is on, and drawAt applies it.
 */
#include "kx/states/layout/Achievement.h"

#include "kx/data/Config.h"
#include "kx/data/Dictionary.h"
#include "org/brenlo/tavix/AngelCodeFont.h"

namespace kx {

Achievement::Achievement(std::shared_ptr<tavix::Image> image, std::string textId, int x, int y)
    : img(std::move(image)),
      txt(std::move(textId)),
      label(Dictionary::getInstance().get(txt).value_or(""), Config::getInstance().getFont("fW19"), x - 30, y + 120,
            180, 70, D::CENTER_ALIGNMENT, D::CENTER_ALIGNMENT, false),
      x(x),
      y(y) {
    Reset();
}

void Achievement::Reset() {
    scale = 1.0f;
    grow = false;
    pulse = false;
}

void Achievement::update(int) {
    if (!pulse) return;
    // scale swings between about 0.95 and 1.05 by 0.005 a call, whatever delta is; from rest it
    // shrinks first, about ten calls down to 0.95.
    if (scale <= 0.95f) grow = true;
    if (scale >= 1.05f) grow = false;
    scale += grow ? 0.005f : -0.005f;
}

void Achievement::drawAt(int dx, int dy, const tavix::Color& filter) {
    if (pulse) {
        // Integer halves: a 101-pixel-wide image centres 50 pixels right of x.
        float cx = float(x + img->getWidth() / 2 + dx), cy = float(y + img->getHeight() / 2 + dy);
        img->getScaledCopy(scale)->drawCentered(cx, cy, filter);
    } else {
        img->draw(float(x + dx), float(y + dy), filter);
    }
}

void Achievement::render(tavix::GameContainer&, tavix::Graphics& g) {
    // Both shadows through a half-transparent black: a scaled copy would not keep an alpha set on the image.
    drawAt(SHADOW_OFFSET, SHADOW_OFFSET, tavix::Color(0.0f, 0.0f, 0.0f, 0.5f));
    if (!isVisible) return;
    drawAt(0, 0, tavix::Color(1.0f, 1.0f, 1.0f, 1.0f));
    label.render(g);
}

}  // namespace kx
