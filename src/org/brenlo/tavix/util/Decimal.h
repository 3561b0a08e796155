#pragma once
// Strict decimal integers of text formats: an optional sign and ASCII digits, nothing else.
#include <optional>
#include <string>

namespace tavix {

class Decimal {
public:
    /// The value, or none when the text is not such a number or lies outside [low, high].
    static std::optional<long long> parse(const std::string& text, long long low, long long high);
};

}  // namespace tavix
