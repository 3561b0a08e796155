/*
 * Builds text buttons whose hit area is their label's box, starting in fontOff. render draws the
 * label, plain or through a colour, then calls updateImage.
 */
#include "kx/states/layout/TextButton.h"

#include "kx/data/Config.h"
#include "org/brenlo/tavix/AngelCodeFont.h"

namespace kx {

TextButton::TextButton(tavix::GameContainer& container, std::string text, const std::string& fontOn,
                       const std::string& fontOff, int x, int y, int w, int h, std::string sound,
                       std::shared_ptr<tavix::ComponentListener> listener)
    : Button(container, std::move(sound)),
      fontOn(Config::getInstance().getFont(fontOn)),
      fontOff(Config::getInstance().getFont(fontOff)),
      label(std::move(text), this->fontOff, x, y - 10, w, h, D::CENTER_ALIGNMENT, D::CENTER_ALIGNMENT, false) {
    // Button's hit test reads the label's box, so it covers the shifted y - 10 position.
    area = &label.getArea();
    start(listener, true);
}

void TextButton::render(tavix::GameContainer&, tavix::Graphics& g) {
    label.render(g);
    updateImage();
}

void TextButton::render(tavix::GameContainer&, tavix::Graphics& g, const tavix::Color& color) {
    label.render(g, color);
    updateImage();
}

}  // namespace kx
