#pragma once
// The game's screen: every layout is made for this size, whatever the window's.

namespace kx {

struct Screen {
    static constexpr float WIDTH = 1024.0f;
    static constexpr float HEIGHT = 768.0f;
    static constexpr float CENTRE_X = WIDTH / 2;
    static constexpr float CENTRE_Y = HEIGHT / 2;
};

}  // namespace kx
