/*
 * Measures the text with the label's font, places it in the box with the two alignment helpers,
 * and draws it at whole pixels, either through a given colour or in the context's colour.
 */
#include "kx/states/layout/TextLabel.h"

#include <algorithm>

#include "org/brenlo/tavix/Graphics.h"

namespace kx {

TextLabel::TextLabel(std::string text, std::shared_ptr<tavix::Font> font, int x, int y, int width, int height,
                     D hAlign, D vAlign, bool debug)
    : txt(std::move(text)),
      fnt(std::move(font)),
      x(x),
      y(y),
      width(width),
      height(height),
      hAlign(hAlign),
      vAlign(vAlign),
      area(float(x), float(y), float(width), float(height)),
      debug(debug) {}

// Any alignment other than left or right centres. For example, x 212, width 600 and a text 100
// wide give 212 + 300 - 50 = 462.
float TextLabel::getObjectX(D align, float x, float width, float objectWidth) {
    if (align == D::LEFT_ALIGNMENT) return x;
    if (align == D::RIGHT_ALIGNMENT) return x + width - objectWidth;
    return x + width / 2.0f - objectWidth / 2.0f;
}

float TextLabel::getObjectY(D align, float y, float height, float objectHeight) {
    if (align == D::TOP_ALIGNMENT) return y;
    // The max keeps a text taller than the box at the box top, so it overflows downward. For
    // example, y 40, height 50 and a text 60 high give max(40, 30) = 40.
    if (align == D::BOTTOM_ALIGNMENT) return std::max(y, y + height - objectHeight);
    return std::max(y, y + height / 2.0f - objectHeight / 2.0f);
}

void TextLabel::render(tavix::Graphics& g) { render(g, std::nullopt); }

void TextLabel::render(tavix::Graphics& g, const std::optional<tavix::Color>& color) {
    // Empty text or a null font draws nothing, not even the debug fill.
    if (txt.empty() || !fnt) return;
    float w = float(fnt->getWidth(txt));
    float h = float(fnt->getHeight(txt));
    float px = getObjectX(hAlign, float(x), float(width), w);
    float py = getObjectY(vAlign, float(y), float(height), h);
    // The debug fill uses the area fixed at construction, so after setLocation it no longer sits
    // under the text.
    if (debug) g.fill(area);
    g.setFont(fnt);
    // Whole pixels, truncated toward zero, so a text never sits between pixels.
    float dx = float(int(px)), dy = float(int(py));
    if (color)
        g.drawString(txt, dx, dy, *color);
    else
        g.drawString(txt, dx, dy);
}

}  // namespace kx
