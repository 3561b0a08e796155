/*
 * parse reads an optional sign and digits, then checks the value against the bounds.
 */
#include "org/brenlo/tavix/util/Decimal.h"

#include <limits>

namespace tavix {

std::optional<long long> Decimal::parse(const std::string& text, long long low, long long high) {
    std::size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    // Empty text and a lone sign are refused.
    if (i == text.size()) return std::nullopt;
    bool negative = text[0] == '-';
    // Digits beyond what any bound needs are refused before they could overflow.
    constexpr long long limit = std::numeric_limits<long long>::max() / 10 - 10;
    long long magnitude = 0;
    for (; i < text.size(); i++) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        // Leading zeros are accepted: "007" gives 7 and "-0" gives 0.
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > limit) return std::nullopt;
    }
    long long value = negative ? -magnitude : magnitude;
    if (value < low || value > high) return std::nullopt;
    return value;
}

}  // namespace tavix
