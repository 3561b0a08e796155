/*
 * Geometry and motion of one jigsaw piece. The constructor places the piece and its glide target
 * at the corner of slot row * 4 + col and copies the picture. The scale starts at 0, so the piece
 * is unseen until it is mounted. update grows the piece in, then glides it and breathes it.
 * Release ends selection, and render draws the piece scaled about its centre or plain.
 */
#include "kx/games/jigsaw/Block.h"

#include "kx/utils/Motion.h"

namespace kx::jigsaw {

Block::Block(int pos, std::string name, std::shared_ptr<tavix::Image> img, int row, int col)
    : name(std::move(name)), pos(pos), row(row), col(col), x(xOf(row * 4 + col)), y(yOf(row * 4 + col)), mtX(x),
      mtY(y), img(img ? img->copy() : nullptr) {}

void Block::Release() {
    pulse = false;
    inuse = false;
    // A piece still growing in keeps its growing scale; any other piece drops the breathing scale
    // back to 1.
    if (!mount_) scale = 1.0f;
}

bool Block::hasNeighbour(int slot) const {
    for (int n : neighbours)
        if (n == slot) return true;
    return false;
}

void Block::initNeighbour(D direction, int slot, int count) {
    // Out-of-range slots leave the entry at -1; UP from slot 2 gives -2 and is ignored.
    if (slot >= 0 && slot < count) neighbours[std::size_t(direction.idx)] = slot;
}

void Block::mount() {
    scale = 0.0f;
    mount_ = true;
}

void Block::moveTo(float tx, float ty) {
    moving = true;
    mtX = tx;
    mtY = ty;
}

void Block::update(int delta) {
    if (mount_) {
        if (motion::grow(scale, MOUNT_STEP)) mount_ = false;
        return;
    }
    // 1 + delta pixels while far away, then single pixels, landing exactly on the target.
    const motion::Glide speed{1.0f, float(delta)};
    if (!motion::glide(x, y, mtX, mtY, speed, speed)) moving = false;
    if (pulse) motion::breathe(scale, grow, PULSE_LOW, PULSE_HIGH, PULSE_STEP);
}

void Block::render() {
    if (!img) return;
    // A selected piece is always drawn as a scaled copy centred at x + 50, even at scale 1.
    if (scale != 1.0f || pulse) {
        auto scaled = img->getScaledCopy(scale);
        if (scaled->getWidth() > 0 && scaled->getHeight() > 0) scaled->drawCentered(x + 50, y + 50);
    } else {
        img->draw(x, y);
    }
}

}  // namespace kx::jigsaw
