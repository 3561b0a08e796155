#pragma once
// One keyboard event from the platform's queue.
#include <cstdint>

namespace tavix {

struct KeyEvent {
    /// Key number in the engine's scan-code numbering (Escape 1, Return 28, Left 203); never 0.
    int key = 0;
    /// The UTF-16 code unit the key typed, 0 for none.
    char16_t character = 0;
    bool down = false;
};

}  // namespace tavix
