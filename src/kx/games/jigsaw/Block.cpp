#include "kx/games/jigsaw/Block.h"

namespace kx::jigsaw {

namespace {

// 1 + delta pixels while far away, then single pixels, landing exactly on the target.
float approach(float p, float t, int delta) {
    const float far = 1.0f + float(delta);
    if (p > t) {
        if (p - far > t) return p - far;
        if (p - 1.0f > t) return p - 1.0f;
        return t;
    }
    if (p < t) {
        if (p + far < t) return p + far;
        if (p + 1.0f < t) return p + 1.0f;
        return t;
    }
    return p;
}

}  // namespace

Block::Block(int pos, std::string name, std::shared_ptr<tavix::Image> img, int row, int col)
    : name(std::move(name)), pos(pos), row(row), col(col), x(xOf(row * 4 + col)), y(yOf(row * 4 + col)), mtX(x),
      mtY(y), img(img ? img->copy() : nullptr) {}

void Block::Release() {
    pulse = false;
    inuse = false;
    if (!mount_) scale = 1.0f;
}

bool Block::hasNeighbour(int slot) const {
    for (int n : neighbours)
        if (n == slot) return true;
    return false;
}

void Block::initNeighbour(D direction, int slot, int count) {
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
        scale += 0.1f;
        if (scale >= 1.0f) {
            scale = 1.0f;
            mount_ = false;
        }
        return;
    }
    if (x == mtX && y == mtY) {
        moving = false;
    } else {
        x = approach(x, mtX, delta);
        y = approach(y, mtY, delta);
    }
    if (pulse) {
        if (scale <= 0.95f) grow = true;
        if (scale >= 1.05f) grow = false;
        scale += grow ? 0.005f : -0.005f;
    }
}

void Block::render() {
    if (!img) return;
    if (scale != 1.0f || pulse) {
        auto scaled = img->getScaledCopy(scale);
        if (scaled->getWidth() > 0 && scaled->getHeight() > 0) scaled->drawCentered(x + 50, y + 50);
    } else {
        img->draw(x, y);
    }
}

}  // namespace kx::jigsaw
