/*
 * Builds numbered level tickets whose hit area is the label's box, sized to normalImage at (x, y).
 * Hover swaps picture and font together. render draws the picture just off the area with the
 * number on top, or, when locked, only the locked picture.
 */
#include "kx/states/layout/LevelButton.h"

#include <cstdio>

#include "kx/data/Config.h"
#include "org/brenlo/tavix/AngelCodeFont.h"

namespace kx {

LevelButton::LevelButton(tavix::GameContainer& container, std::string text, std::shared_ptr<tavix::Image> overImage,
                         std::shared_ptr<tavix::Image> normalImage, int x, int y, bool locked,
                         std::shared_ptr<tavix::ComponentListener> listener)
    : Button(container, "CLICK"),
      locked(locked),
      overImage(overImage),
      normalImage(normalImage),
      current(normalImage),
      lockedImage(locked ? overImage->copy() : nullptr),
      fontNormal(Config::getInstance().getFont("fW22")),
      fontOver(Config::getInstance().getFont("fW25")),
      label(std::move(text), fontNormal, x, y, normalImage->getWidth(), normalImage->getHeight(),
            D::CENTER_ALIGNMENT, D::CENTER_ALIGNMENT, false) {
    area = &label.getArea();
    // Passes !locked where the other buttons here pass true.
    start(listener, !locked);
}

std::string LevelButton::ticketNumber(int level) {
    char number[16];
    // Example: level 0 gives "01", level 8 gives "09", level 99 gives "100". Sixteen chars hold
    // any int's digits.
    std::snprintf(number, sizeof number, "%02d", level + 1);
    return number;
}

void LevelButton::showNormal() {
    current = normalImage;
    label.setFont(fontNormal);
}

void LevelButton::showHover() {
    current = overImage;
    label.setFont(fontOver);
}

void LevelButton::render(tavix::GameContainer&, tavix::Graphics& g) {
    // The picture sits 2 pixels left of the label's box and 6 below it.
    float px = area->getX() - 2.0f, py = area->getY() + 6.0f;
    if (locked) {
        lockedImage->draw(px, py);
        // Returns before updateImage and the label, so a locked ticket shows no number.
        return;
    }
    current->draw(px, py);
    updateImage();
    label.render(g);
}

}  // namespace kx
