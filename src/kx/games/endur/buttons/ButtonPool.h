#pragma once
// The colour button factory: cuts the lit and unlit pictures of the seven colours from "BUTTONS_ON" and
// "BUTTONS_OFF" and makes the button of a colour with its own copy of the lock animation.
#include <array>
#include <memory>

#include "kx/data/enums/D.h"
#include "kx/games/endur/buttons/Button.h"
#include "org/brenlo/tavix/Animation.h"
#include "org/brenlo/tavix/SpriteSheet.h"

namespace kx::endur {

class ButtonPool {
public:
    /// The registered sheets and lock animation.
    ButtonPool();
    /// The given sheets and lock animation; missing ones leave the pictures empty (boards without a display).
    ButtonPool(std::shared_ptr<tavix::SpriteSheet> on, std::shared_ptr<tavix::SpriteSheet> off,
               std::shared_ptr<tavix::Animation> locks);

    /// A new button of the colour standing at (x, y); none, with a line on standard output, for a kind that is
    /// not one of the seven colours.
    std::shared_ptr<Button> get(D colour, int x, int y);
    /// The picture column of a colour, or -1.
    static int column(D colour);

    static constexpr int WHITE = 0;
    static constexpr int GREEN = 1;
    static constexpr int BLUE = 2;
    static constexpr int YELLOW = 3;
    static constexpr int BLACK = 4;
    static constexpr int ORANGE = 5;
    static constexpr int PURPLE = 6;

    std::array<std::shared_ptr<tavix::Image>, 7> buttonArrOn{};
    std::array<std::shared_ptr<tavix::Image>, 7> buttonArrOff{};
    std::shared_ptr<tavix::SpriteSheet> buttons_off;
    std::shared_ptr<tavix::SpriteSheet> buttons_on;

private:
    std::shared_ptr<tavix::Animation> locks;
};

}  // namespace kx::endur
