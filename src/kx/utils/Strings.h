#pragma once
// Text helpers the game's rules need.
#include <string>

namespace kx {

class Strings {
public:
    /// Whether two UTF-8 texts are equal when letter case is ignored, character by character.
    static bool equalsIgnoreCase(const std::string& a, const std::string& b);
};

}  // namespace kx
