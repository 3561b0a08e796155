/*
 * Makes the colour buttons from two sprite sheets, with one colour per column of row 0. The
 * constructor caches up to seven lit and unlit sprites. get maps a colour to its column through
 * column. It then builds a Button that shares that column's pictures and gets its own copy of the
 * lock animation, so each button's lock can break on its own.
 */
#include "kx/games/endur/buttons/ButtonPool.h"

#include <algorithm>

#include "kx/data/Config.h"
#include "org/brenlo/tavix/util/Log.h"

namespace kx::endur {

// The on-sheet is passed first, matching the delegated constructor's parameter order.
ButtonPool::ButtonPool()
    : ButtonPool(Config::getInstance().getSpriteSheet("BUTTONS_ON"),
                 Config::getInstance().getSpriteSheet("BUTTONS_OFF"),
                 Config::getInstance().getAnimation("BUTTONS_LOCKS")) {}

ButtonPool::ButtonPool(std::shared_ptr<tavix::SpriteSheet> on, std::shared_ptr<tavix::SpriteSheet> off,
                       std::shared_ptr<tavix::Animation> locks)
    : buttons_off(std::move(off)), buttons_on(std::move(on)), locks(std::move(locks)) {
    // Without either sheet both picture arrays stay empty, and buttons then have nothing to draw.
    if (!buttons_on || !buttons_off) return;
    // Seven colours at most, whatever the sheets hold.
    int columns = std::min({buttons_on->getHorizontalCount(), buttons_off->getHorizontalCount(), 7});
    for (int i = 0; i < columns; ++i) {
        buttonArrOn[std::size_t(i)] = buttons_on->getSprite(i, 0);
        buttonArrOff[std::size_t(i)] = buttons_off->getSprite(i, 0);
    }
}

// The column returned here also becomes the button's idx in get.
int ButtonPool::column(D colour) {
    if (colour == D::WHITE) return WHITE;
    if (colour == D::GREEN) return GREEN;
    if (colour == D::BLUE) return BLUE;
    if (colour == D::YELLOW) return YELLOW;
    if (colour == D::BLACK) return BLACK;
    if (colour == D::ORANGE) return ORANGE;
    if (colour == D::PURPLE) return PURPLE;
    return -1;
}

std::shared_ptr<Button> ButtonPool::get(D colour, int x, int y) {
    int k = column(colour);
    // A kind that is not a colour logs an error and gives null, so callers must check the result.
    if (k < 0) {
        tavix::Log::error("no button found for type " + colour.name());
        return nullptr;
    }
    return std::make_shared<Button>(colour, buttonArrOff[std::size_t(k)], buttonArrOn[std::size_t(k)], k, x, y,
                                    locks ? locks->copy() : nullptr);
}

}  // namespace kx::endur
