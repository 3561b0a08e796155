#pragma once
// The game's message boxes as a player sees them: a purple panel with its button as the lowest line of text.
#include <optional>

#include "e2e/XScreen.h"

namespace kxe2e {

struct Point {
    int x, y;
};

/// Where to click to close the message box on the screen, or none when no box shows.
std::optional<Point> boxButton(const Screen& screen);

}  // namespace kxe2e
