#pragma once
// What draws and measures text: the drawing context, the text field and the frame counter go through it.
// Texts are UTF-8; start and end indices count characters, not bytes. Coordinates are in drawing-context
// pixels.
#include <string>

#include "org/brenlo/tavix/Color.h"

namespace tavix {

class Font {
public:
    virtual ~Font() = default;

    virtual void drawString(float x, float y, const std::string& text) = 0;
    virtual void drawString(float x, float y, const std::string& text, const Color& col) = 0;
    /// Draws characters startIndex to endIndex (both included) where they sit in the whole text.
    virtual void drawString(float x, float y, const std::string& text, const Color& col, int startIndex,
                            int endIndex) = 0;
    virtual int getHeight(const std::string& text) = 0;
    virtual int getLineHeight() = 0;
    virtual int getWidth(const std::string& text) = 0;
};

}  // namespace tavix
