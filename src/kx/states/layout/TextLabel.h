#pragma once
// One text in a bitmap font, placed inside a fixed box by a horizontal and a vertical alignment. The box
// (`area`) is fixed when the label is made and is the hit area of the text buttons built on a label;
// moving the label moves only where the text is drawn.
#include <memory>
#include <optional>
#include <string>

#include "kx/data/enums/D.h"
#include "org/brenlo/tavix/Color.h"
#include "org/brenlo/tavix/Font.h"
#include "org/brenlo/tavix/geom/Rectangle.h"

namespace tavix {
class Graphics;
}

namespace kx {

class TextLabel {
public:
    /// A null font (an identifier that is not registered) measures and draws nothing.
    TextLabel(std::string text, std::shared_ptr<tavix::Font> font, int x, int y, int width, int height, D hAlign,
              D vAlign, bool debug);

    void render(tavix::Graphics& g);
    /// The text through `color` (its alpha fades the text), or in the context's colour without one.
    void render(tavix::Graphics& g, const std::optional<tavix::Color>& color);

    /// Left edge of an object `objectWidth` wide aligned in the span (x, width); never clamped.
    static float getObjectX(D align, float x, float width, float objectWidth);
    /// Top of an object aligned in the span (y, height); never above y.
    static float getObjectY(D align, float y, float height, float objectHeight);

    void setText(std::string text) { txt = std::move(text); }
    const std::string& getText() const { return txt; }
    void setFont(std::shared_ptr<tavix::Font> font) { fnt = std::move(font); }
    const std::shared_ptr<tavix::Font>& getFont() const { return fnt; }
    void setLocation(int nx, int ny) {
        x = nx;
        y = ny;
    }
    void setX(int nx) { x = nx; }
    void setY(int ny) { y = ny; }
    int getX() const { return x; }
    int getY() const { return y; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    const tavix::Rectangle& getArea() const { return area; }

private:
    std::string txt;
    std::shared_ptr<tavix::Font> fnt;
    int x, y, width, height;
    D hAlign, vAlign;
    tavix::Rectangle area;
    bool debug;
};

}  // namespace kx
