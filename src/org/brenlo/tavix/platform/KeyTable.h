#pragma once
// The one table between SDL scancodes and the engine's key numbering (PC scan codes: Escape 1,
// Return 28, Pause 197, Left 203). A scancode missing from it maps to no key at all, never to 0.
#include <string>
#include <vector>

namespace tavix {

class KeyTable {
public:
    static constexpr int NO_KEY = -1;

    /// The key number of an SDL scancode, or NO_KEY.
    static int toKey(int scancode);
    /// Every SDL scancode that reports this key number.
    static std::vector<int> scancodesOf(int key);
    /// The key's name ("ESCAPE", "A", "LEFT"), empty for an unknown number.
    static std::string getName(int key);
};

}  // namespace tavix
