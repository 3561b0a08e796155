/*
 * All three drawString overloads end in the six-argument one, which appends one Drawn entry.
 * Heights are always 10, and widths are 8 per char of the string.
 */
#pragma once
// A font for tests: records what it is asked to draw and measures every character as 8 by 10 pixels.
#include <string>
#include <vector>

#include "org/brenlo/tavix/Font.h"

namespace kxtest {

class TestFont : public tavix::Font {
public:
    struct Drawn {
        float x, y;
        std::string text;
        tavix::Color color;
        int startIndex, endIndex;
    };
    std::vector<Drawn> drawn;

    void drawString(float x, float y, const std::string& text) override {
        // With no colour given, the default is opaque white.
        drawString(x, y, text, tavix::Color(1.0f, 1.0f, 1.0f, 1.0f));
    }
    void drawString(float x, float y, const std::string& text, const tavix::Color& col) override {
        // endIndex is inclusive: "abc" gives 0 to 2, and an empty string gives 0 to -1.
        drawString(x, y, text, col, 0, static_cast<int>(text.size()) - 1);
    }
    void drawString(float x, float y, const std::string& text, const tavix::Color& col, int startIndex,
                    int endIndex) override {
        drawn.push_back({x, y, text, col, startIndex, endIndex});
    }
    int getHeight(const std::string&) override { return 10; }
    int getLineHeight() override { return 10; }
    // Counts chars, not glyphs, so "abc" measures 24 pixels.
    int getWidth(const std::string& text) override { return 8 * static_cast<int>(text.size()); }
};

}  // namespace kxtest
