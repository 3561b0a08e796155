/*
 * Holds an RGBA colour as four floats and builds it from packed integers, byte components or float
 * arrays. Its arithmetic either changes this colour in place or returns a new one.
 */
#include "org/brenlo/tavix/Color.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "org/brenlo/tavix/util/FloatText.h"

namespace tavix {

SGL& Color::GL() {
    return Renderer::current();
}

// Caps each component at 1 but sets no lower bound; the three-float form applies no cap at all.
Color::Color(float r, float g, float b, float a)
    : r(std::min(r, 1.0f)), g(std::min(g, 1.0f)), b(std::min(b, 1.0f)), a(std::min(a, 1.0f)) {}

Color::Color(float r, float g, float b) : r(r), g(g), b(b), a(1) {}

Color::Color(std::int32_t value) {
    auto bits = static_cast<std::uint32_t>(value);
    int ri = (bits >> 16) & 0xFF;
    int gi = (bits >> 8) & 0xFF;
    int bi = bits & 0xFF;
    int ai = (bits >> 24) & 0xFF;
    // An alpha byte of 0 is read as opaque: 0x00FF8000 gives r 1, g 128/255, b 0 and a 1.
    if (ai == 0) ai = 255;
    r = ri / 255.0f;
    g = gi / 255.0f;
    b = bi / 255.0f;
    a = ai / 255.0f;
}

Color::Color(int r, int g, int b) : r(r / 255.0f), g(g / 255.0f), b(b / 255.0f), a(1) {}

Color::Color(int r, int g, int b, int a) : r(r / 255.0f), g(g / 255.0f), b(b / 255.0f), a(a / 255.0f) {}

Color::Color(const float* buffer) : r(buffer[0]), g(buffer[1]), b(buffer[2]), a(buffer[3]) {}

void Color::add(const Color& c) {
    r += c.r;
    g += c.g;
    b += c.b;
    a += c.a;
}

void Color::bind() const { GL().glColor4f(r, g, b, a); }

Color Color::brighter() const { return brighter(0.2f); }

Color Color::brighter(float scale) const {
    // The result goes through the capping constructor: brighter(0.2) on a red of 0.9 gives 1.08,
    // stored as 1. Alpha is kept unchanged.
    float s = 1 + scale;
    return Color(r * s, g * s, b * s, a);
}

Color Color::darker() const { return darker(0.5f); }

Color Color::darker(float scale) const {
    float s = 1 - scale;
    return Color(r * s, g * s, b * s, a);
}

Color Color::multiply(const Color& c) const { return Color(r * c.r, g * c.g, b * c.b, a * c.a); }

// Unlike multiply, scale and add change this colour in place and apply no cap.
void Color::scale(float value) {
    r *= value;
    g *= value;
    b *= value;
    a *= value;
}

bool Color::equals(const Color& other) const {
    return other.r == r && other.g == g && other.b == b && other.a == a;
}

int Color::hashCode() const {
    // Example: components 0.5, 0.5, 0.5 and 1 sum to 2.5, which truncates to 2 and hashes to 510.
    float sum = r + g + b + a;
    // Truncation toward zero that saturates like the platform's float-to-int conversion; NaN gives 0.
    std::int64_t whole = 0;
    if (std::isnan(sum)) {
        whole = 0;
    } else if (sum >= static_cast<float>(std::numeric_limits<std::int32_t>::max())) {
        whole = std::numeric_limits<std::int32_t>::max();
    } else if (sum <= static_cast<float>(std::numeric_limits<std::int32_t>::min())) {
        whole = std::numeric_limits<std::int32_t>::min();
    } else {
        whole = static_cast<std::int64_t>(sum);
    }
    // The product wraps around on overflow like 32-bit arithmetic.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(whole) * 255u);
}

std::string Color::toString() const {
    return "Color (" + FloatText::toString(r) + "," + FloatText::toString(g) + "," + FloatText::toString(b) + "," +
           FloatText::toString(a) + ")";
}

}  // namespace tavix
