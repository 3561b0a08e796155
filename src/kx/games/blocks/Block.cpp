/*
 * Implements a cell's animation. begin queues size phases by rank and update advances the running
 * one, calling endPhase when its motion helper reports the end. render draws a scaled copy while
 * the size differs from 1 or the cell pulses.
 */
#include "kx/games/blocks/Block.h"

#include "kx/data/Config.h"
#include "kx/games/effects/Effects.h"
#include "kx/utils/Motion.h"
#include "org/brenlo/tavix/Color.h"

namespace kx {

// The place follows from row and col: row 2, col 3 gives x = 164, y = 190. The glide target starts
// there too.
Block::Block(int pos, D type, std::shared_ptr<tavix::Image> img, int idx, int row, int col)
    : pos(pos), idx(idx), row(row), col(col), type(type), x(float(col * 50 + 14)), y(float(row * 50 + 90)),
      mtX(x), mtY(y), img(img ? img->copy() : nullptr) {}

void Block::Empty() {
    // A chained cell ignores the call.
    if (chained) return;
    pulse = false;
    empty = true;
    if (fuse) fuse->remove();
    if (bubble) bubble->remove();
    fuse = nullptr;
    bubble = nullptr;
}

void Block::Flash(bool on) {
    scale = on ? 1.2f : 1.0f;
    flash = on;
}

void Block::Release() {
    pulse = found = empty = inuse = processed = executed = false;
    // A cell still growing in keeps its scale, so the grow is not cut short.
    if (phase != Phase::MOUNT) scale = 1.0f;
}

void Block::addChains(int n) {
    chains = n;
    // addChains only ever sets chained, never clears it.
    if (n > 0) chained = true;
}

void Block::dismount() {
    scale = 1.0f;
    begin(Phase::DISMOUNT);
}

void Block::startRemoving() { begin(Phase::REMOVING); }

void Block::begin(Phase p) {
    // Asking for the running or the waiting phase again changes nothing.
    if (phase == p || next == p) return;
    // The enumeration's order is the rank.
    if (phase == Phase::REST) {
        phase = p;
    } else if (p < phase) {
        next = phase;
        phase = p;
    } else {
        next = p;
    }
}

void Block::endPhase() {
    phase = next;
    next = Phase::REST;
}

bool Block::hasNeighbour(int i) const {
    for (int n : neighbours)
        if (n == i) return true;
    return false;
}

void Block::initNeighbour(D direction, int i, int count) {
    if (direction.idx < 0 || direction.idx > 3) return;
    if (i >= 0 && i < count) neighbours[std::size_t(direction.idx)] = i;
}

void Block::mount() {
    scale = 0.0f;
    begin(Phase::MOUNT);
}

void Block::moveTo(float tx, float ty) {
    moving = true;
    mtX = tx;
    mtY = ty;
}

void Block::setImage(const std::shared_ptr<tavix::Image>& picture) { img = picture ? picture->copy() : nullptr; }

void Block::setPosition(float px, float py) {
    x = mtX = px;
    y = mtY = py;
}

void Block::update(int delta) {
    switch (phase) {
        case Phase::MOUNT:
            if (motion::grow(scale, MOUNT_STEP)) {
                endPhase();
                // The fuse and bubble appear only once the grow ends.
                if (type == D::BOM || type == D::CLUSTER) fuse = Config::effects->Fuse();
                if (type == D::SHUFFLE) bubble = Config::effects->Bubble();
            }
            // MOUNT and DISMOUNT return early, skipping the pulse and effect updates; REMOVING and
            // REST fall through to them.
            return;
        case Phase::DISMOUNT:
            fuse = nullptr;
            bubble = nullptr;
            if (motion::shrink(scale, DISMOUNT_STEP)) endPhase();
            return;
        case Phase::REMOVING:
            if (motion::shrinkOut(scale, REMOVE_STEP)) endPhase();
            break;
        case Phase::REST:
            // The second step uses FALL_PER_MS for a cleared cell: at delta 16 that is 32 px
            // instead of 12.8. moving is cleared when glide reports false.
            if (!motion::glide(x, y, mtX, mtY, {GLIDE_PER_MS * float(delta)},
                               {(empty ? FALL_PER_MS : GLIDE_PER_MS) * float(delta)}))
                moving = false;
            break;
    }
    if (pulse) motion::breathe(scale, grow, PULSE_LOW, PULSE_HIGH, PULSE_STEP);
    if (fuse) fuse->update(delta);
    if (bubble) bubble->update(delta);
}

void Block::render() {
    if (img) {
        if (scale != 1.0f || pulse) {
            auto scaled = img->getScaledCopy(scale);
            // A copy starts unturned; the spinning lightning keeps its turn in this form too.
            scaled->setRotation(img->getRotation());
            // At scale 0, at the start of a grow, the copy has no size and is not drawn.
            if (scaled->getWidth() > 0 && scaled->getHeight() > 0) scaled->drawCentered(x + half, y + half);
        } else if (enabled) {
            img->draw(x, y);
        } else {
            // A disabled cell is drawn at 30% brightness.
            img->draw(x, y, tavix::Color(0.3f, 0.3f, 0.3f, 1.0f));
        }
        // The lightning picture turns by 3 on each render call, so its spin follows the frame
        // rate.
        if (type == D::LIGHTNING) img->rotate(3);
    }
    if (fuse) fuse->render(x + 39, y + 7);
    if (bubble) bubble->render(x + 18, y + 8);
}

}  // namespace kx
