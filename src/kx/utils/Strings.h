#pragma once
// Text helpers the game's rules need.
#include <string>

namespace tavix {
class Font;
}

namespace kx {

class Strings {
public:
    /// Whether two UTF-8 texts are equal when letter case is ignored, character by character.
    static bool equalsIgnoreCase(const std::string& a, const std::string& b);
    /// The text as it is when it is at most `width` pixels wide in the font; otherwise its longest start
    /// that fits together with "...", cut between characters. A name read from a file may be of any width.
    static std::string fitWidth(tavix::Font& font, const std::string& text, int width);
};

}  // namespace kx
