#pragma once
// The editor's cell factory: a cell of any paintable kind (the 17 tile kinds and WALL1 to WALL15) with the
// zone's picture of it. RANDOM and LOCKS stay themselves.
#include <memory>

#include "kx/data/enums/D.h"
#include "kx/editor/Block.h"
#include "kx/editor/TilesEditor.h"

namespace kx::editor {

class BlockPool {
public:
    /// The pictures of the zone from the registered sheets.
    explicit BlockPool(D zone);
    explicit BlockPool(std::shared_ptr<TilesEditor> tiles);

    /// A new cell of the kind for board index pos at (row, col); none, with a line on standard output, for a
    /// kind the editor cannot paint.
    std::shared_ptr<Block> get(D kind, int pos, int row, int col);
    /// The kind's picture, or none for a kind the editor cannot paint (or a picture the sheets lack).
    std::shared_ptr<tavix::Image> pictureOf(D kind) const;
    /// Whether the editor can paint the kind.
    static bool paints(D kind);

    std::shared_ptr<TilesEditor> tiles;
};

}  // namespace kx::editor
