/*
 * Builds framed text buttons from the "ADVALVAS" pictures. The hit area is the label's box, sized
 * to the off frame at (x, y). showNormal and showHover swap frame and font together and move only
 * the label, to 20 or 40 pixels above the area's top, so the area stays put.
 */
#include "kx/states/layout/MenuButton.h"

#include "kx/data/Config.h"
#include "org/brenlo/tavix/AngelCodeFont.h"

namespace kx {

namespace {
// A missing picture gives 0, so the label box and the hit area shrink to nothing instead of
// reading through a null picture.
int widthOf(const std::shared_ptr<tavix::Image>& image) { return image ? image->getWidth() : 0; }
int heightOf(const std::shared_ptr<tavix::Image>& image) { return image ? image->getHeight() : 0; }
}  // namespace

MenuButton::MenuButton(tavix::GameContainer& container, std::string text, int x, int y,
                       std::shared_ptr<tavix::ComponentListener> listener)
    : Button(container, "CLICK"),
      off(Config::getInstance().getImage("ADVALVAS", "BUTTON_OFF")),
      on(Config::getInstance().getImage("ADVALVAS", "BUTTON_ON")),
      current(off),
      fontOff(Config::getInstance().getFont("fMOff30")),
      fontOn(Config::getInstance().getFont("fMOn30")),
      // "fntOff" names no font: the first updateImage below sets the real one.
      label(std::move(text), Config::getInstance().getFont("fntOff"), x, y, widthOf(off), heightOf(off),
            D::CENTER_ALIGNMENT, D::BOTTOM_ALIGNMENT, false) {
    area = &label.getArea();
    start(listener, true);
}

void MenuButton::showNormal() {
    current = off;
    label.setFont(fontOff);
    // Measured from the area, not from the label, so repeated calls always put the label at the
    // same height.
    label.setY(int(area->getY()) - 20);
}

void MenuButton::showHover() {
    current = on;
    label.setFont(fontOn);
    label.setY(int(area->getY()) - 40);
}

void MenuButton::render(tavix::GameContainer&, tavix::Graphics& g) {
    // The frame is drawn at the area's corner, under the label. A missing frame leaves only the
    // label.
    if (current) current->draw(area->getX(), area->getY());
    label.render(g);
    updateImage();
}

}  // namespace kx
