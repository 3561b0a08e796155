#include "kx/editor/BlockPool.h"
#include "org/brenlo/tavix/util/Log.h"

#include <optional>
#include <string>

namespace kx::editor {

namespace {

/// The slot of tileArr (0 and up) or of zoneArr (negated, -1 to -15) that pictures the kind; none when
/// the editor cannot paint it.
std::optional<int> slotOf(D kind) {
    const auto& kinds = TilesEditor::tileKinds();
    for (std::size_t k = 0; k < kinds.size(); ++k)
        if (kinds[k] == kind) return int(k);
    for (int n = 1; n <= 15; ++n)
        if (kind == D::valueOf("WALL" + std::to_string(n))) return -n;
    return std::nullopt;
}

}  // namespace

BlockPool::BlockPool(D zone) : BlockPool(std::make_shared<TilesEditor>(zone)) {}

BlockPool::BlockPool(std::shared_ptr<TilesEditor> tiles) : tiles(std::move(tiles)) {}

bool BlockPool::paints(D kind) { return slotOf(kind).has_value(); }

std::shared_ptr<tavix::Image> BlockPool::pictureOf(D kind) const {
    auto slot = slotOf(kind);
    if (!slot) return nullptr;
    return *slot >= 0 ? tiles->tileArr[std::size_t(*slot)] : tiles->zoneArr[std::size_t(-*slot)];
}

std::shared_ptr<Block> BlockPool::get(D kind, int pos, int row, int col) {
    if (!paints(kind)) {
        tavix::Log::error("no block found for type " + kind.name());
        return nullptr;
    }
    return std::make_shared<Block>(pos, kind, pictureOf(kind), row, col);
}

}  // namespace kx::editor
