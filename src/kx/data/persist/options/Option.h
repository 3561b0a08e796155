#pragma once
// The player's settings as "options.dat" stores them.
#include <cstdint>

namespace kx {

class Option {
public:
    /// Index of the current profile; -1 = none.
    int32_t defaultProfile = -1;
    /// A window instead of full screen.
    bool windowMode = false;
    /// The game's own mouse cursors.
    bool customCursors = false;
    /// 0 or less means no sound effects.
    float volume_sfx = 0.7f;
    /// 0 or less means no music.
    float volume_music = 0.7f;
};

}  // namespace kx
