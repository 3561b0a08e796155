/*
 * Fills one zone's editor pictures from two sprite sheets. The first row of the tile sheet gives
 * one picture per tile kind, in the order tileKinds lists them. The zone's row of the wall sheet
 * gives the wall pieces, shifted one slot so that slot 0 stays empty.
 */
#include "kx/editor/TilesEditor.h"

#include <algorithm>

#include "kx/data/Config.h"

namespace kx::editor {

TilesEditor::TilesEditor(D zone)
    : TilesEditor(zone, Config::getInstance().getSpriteSheet("TILES_EDIT"),
                  Config::getInstance().getSpriteSheet("WALLS")) {}

TilesEditor::TilesEditor(D zone, std::shared_ptr<tavix::SpriteSheet> tiles, std::shared_ptr<tavix::SpriteSheet> walls)
    : tiles(std::move(tiles)), walls(std::move(walls)) {
    if (this->tiles) {
        // Capped at 17, so a wider sheet cannot write past the array; a narrower sheet leaves the
        // trailing slots null.
        int columns = std::min(this->tiles->getHorizontalCount(), int(tileArr.size()));
        for (int i = 0; i < columns; ++i) tileArr[std::size_t(i)] = this->tiles->getSprite(i, 0);
    }
    // A zone index outside the sheet's rows leaves every wall slot null.
    if (this->walls && zone.idx >= 0 && zone.idx < this->walls->getVerticalCount()) {
        // At most 20 pieces fit after the empty slot 0.
        int columns = std::min(this->walls->getHorizontalCount(), int(zoneArr.size()) - 1);
        for (int i = 0; i < columns; ++i) zoneArr[std::size_t(i + 1)] = this->walls->getSprite(i, zone.idx);
    }
}

const std::array<D, 17>& TilesEditor::tileKinds() {
    static const std::array<D, 17> kinds{D::RANDOM, D::EMPTY,  D::LIGHTNING, D::TORL,   D::BOM,     D::LOCKS,
                                         D::BLACK,  D::BLUE,   D::GREEN,     D::ORANGE, D::PURPLE,  D::WHITE,
                                         D::YELLOW, D::SHUFFLE, D::SOLVE,    D::CLUSTER, D::SWAPS};
    return kinds;
}

}  // namespace kx::editor
