#pragma once
// A cell of the editor's grid: a kind and its picture at a fixed place. Unlike the play cell it never
// moves, animates or draws a colour for RANDOM.
#include <array>
#include <memory>

#include "kx/data/enums/D.h"
#include "org/brenlo/tavix/Image.h"

namespace kx::editor {

class Block {
public:
    Block(int pos, D type, std::shared_ptr<tavix::Image> img, int row, int col);

    bool hasNeighbour(int i) const;
    /// Stores i in the direction's slot when 0 <= i < count.
    void initNeighbour(D direction, int i, int count);

    static constexpr int dim = 50;
    /// Neighbour indices by direction idx (UP, RIGHT, DOWN, LEFT); -1 for none.
    std::array<int, 4> neighbours{-1, -1, -1, -1};
    int pos;
    int row;
    int col;
    D type;
    /// The cell's top-left on the screen.
    int x;
    int y;
    /// Shared with the palette, not copied.
    std::shared_ptr<tavix::Image> img;
};

}  // namespace kx::editor
