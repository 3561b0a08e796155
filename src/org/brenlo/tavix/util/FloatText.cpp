#include "org/brenlo/tavix/util/FloatText.h"

#include <charconv>
#include <cmath>

namespace tavix {

std::string FloatText::toString(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Fixed notation never needs more than the 39 integer digits of the largest float plus its
    // 45 or so fraction digits of the smallest.
    char buffer[128];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

}  // namespace tavix
