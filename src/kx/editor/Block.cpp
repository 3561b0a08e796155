/*
 * A fixed editor cell whose screen place comes from its grid place, and whose neighbour slots
 * accept only in-range indices.
 */
#include "kx/editor/Block.h"

namespace kx::editor {

// Cells are 50 pixels square, starting from (14, 90): row 2, col 3 sits at (164, 190).
Block::Block(int pos, D type, std::shared_ptr<tavix::Image> img, int row, int col)
    : pos(pos), row(row), col(col), type(type), x(14 + dim * col), y(90 + dim * row), img(std::move(img)) {}

bool Block::hasNeighbour(int i) const {
    for (int n : neighbours)
        if (n == i) return true;
    return false;
}

void Block::initNeighbour(D direction, int i, int count) {
    if (direction.idx < 0 || direction.idx > 3) return;
    if (i >= 0 && i < count) neighbours[std::size_t(direction.idx)] = i;
}

}  // namespace kx::editor
