/*
 * Copies single sprites out of the two sheets into fixed arrays, once, at construction. The
 * one-argument constructor looks the sheets up in Config first.
 */
#include "kx/games/Tiles.h"

#include <algorithm>

#include "kx/data/Config.h"

namespace kx {

Tiles::Tiles(D zone)
    : Tiles(zone, Config::getInstance().getSpriteSheet("TILES"), Config::getInstance().getSpriteSheet("WALLS")) {}

Tiles::Tiles(D zone, std::shared_ptr<tavix::SpriteSheet> tiles, std::shared_ptr<tavix::SpriteSheet> walls)
    : tiles(std::move(tiles)), walls(std::move(walls)) {
    fill(zone);
}

void Tiles::fill(D zone) {
    // The sheets' column counts come from the resource list; the arrays keep their fixed sizes.
    if (tiles) {
        // Clamped, so a wider sheet cannot overrun tileArr; a narrower one leaves the trailing
        // elements empty.
        int columns = std::min(tiles->getHorizontalCount(), int(tileArr.size()));
        for (int i = 0; i < columns; ++i) tileArr[std::size_t(i)] = tiles->getSprite(i, 0);
    }
    // The zone's index picks the wall row; a zone outside the sheet's rows leaves zoneArr empty.
    if (walls && zone.idx >= 0 && zone.idx < walls->getVerticalCount()) {
        // Example: a sheet of 25 columns fills elements 1 to 20.
        int columns = std::min(walls->getHorizontalCount(), int(zoneArr.size()) - 1);
        for (int i = 0; i < columns; ++i) zoneArr[std::size_t(i + 1)] = walls->getSprite(i, zone.idx);
    }
}

}  // namespace kx
