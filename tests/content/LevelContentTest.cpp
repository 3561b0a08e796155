// The level boards drawn small in their zone's look, all 189 on one sheet for people to review: one line per
// mode and zone (match-three zones 0 to 6, then endurance, then puzzle), levels 10z to 10z + 8 from left to right.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <iterator>
#include <iostream>

#include "content/ContentFiles.h"
#include "kx/levels/LevelDefinitions.h"

using namespace content;
using kx::D;

namespace {

constexpr int SCALE = 5;             // a 50 pixel cell becomes 10 pixels
constexpr int CELL = 50 / SCALE;
constexpr int BOARD_W = 20 * CELL, BOARD_H = 13 * CELL, GAP = 12;

// Column of a kind in the editor's tile strip, which has pictures for random and locked cells too.
int editTile(D kind) {
    const D order[] = {D::RANDOM, D::EMPTY,  D::LIGHTNING, D::TORL,   D::BOM,    D::LOCKS,   D::BLACK, D::BLUE, D::GREEN,
                       D::ORANGE, D::PURPLE, D::WHITE,     D::YELLOW, D::SHUFFLE, D::SOLVE, D::CLUSTER, D::SWAPS};
    for (int i = 0; i < int(std::size(order)); ++i)
        if (order[i] == kind) return i;
    return -1;
}

struct Sheet {
    int width, height;
    std::vector<uint8_t> rgba;

    // Draws a 50 by 50 cell of the atlas at (x, y), shrunk by averaging, over what is there.
    void cell(const Picture& atlas, int sx, int sy, int x, int y) {
        for (int py = 0; py < CELL; ++py)
            for (int px = 0; px < CELL; ++px) {
                float c[4] = {0, 0, 0, 0};
                for (int dy = 0; dy < SCALE; ++dy)
                    for (int dx = 0; dx < SCALE; ++dx) {
                        const uint8_t* s =
                            &atlas.rgba[(size_t(sy + py * SCALE + dy) * atlas.width + sx + px * SCALE + dx) * 4];
                        float a = s[3] / 255.f;
                        for (int k = 0; k < 3; ++k) c[k] += s[k] * a / (SCALE * SCALE);
                        c[3] += a / (SCALE * SCALE);
                    }
                uint8_t* d = &rgba[(size_t(y + py) * width + x + px) * 4];
                for (int k = 0; k < 3; ++k) d[k] = uint8_t(std::min(255.f, c[k] + d[k] * (1 - c[3])));
            }
    }
};

TEST(LevelContentTest, WritesAContactSheetOfAllBoards) {
    Picture atlas = loadPicture("resources/images/sheets/sprites.png");
    auto sprites = atlasSprites("sprites");
    const Rect walls = sprites.at("WALLS"), tiles = sprites.at("TILES_EDIT");
    auto& defs = kx::LevelDefinitions::getInstance();

    Sheet sheet{GAP + 9 * (BOARD_W + GAP), GAP + 21 * (BOARD_H + GAP), {}};
    sheet.rgba.assign(size_t(sheet.width) * sheet.height * 4, 0);
    for (size_t i = 0; i < sheet.rgba.size(); i += 4) {
        sheet.rgba[i] = 38, sheet.rgba[i + 1] = 42, sheet.rgba[i + 2] = 52, sheet.rgba[i + 3] = 255;
    }
    int drawn = 0;
    const auto& modes = kx::LevelDefinitions::modes();
    for (size_t m = 0; m < modes.size(); ++m)
        for (int z = 0; z < 7; ++z)
            for (int k = 0; k < 9; ++k) {
                D zone = D::valueOf("ZONE" + std::to_string(z));
                auto d = defs.find(kx::LevelDefinitions::key(modes[m], zone, 10 * z + k));
                ASSERT_TRUE(d && d->DATA);
                int ox = GAP + k * (BOARD_W + GAP), oy = GAP + int(m * 7 + z) * (BOARD_H + GAP);
                for (int r = 0; r < 13; ++r)
                    for (int c = 0; c < 20; ++c) {
                        D kind = (*d->DATA)[r][c];
                        int x = ox + c * CELL, y = oy + r * CELL;
                        if (kind == D::EMPTY) continue;
                        if (kind.ordinal() >= D::WALL1.ordinal() && kind.ordinal() <= D::WALL15.ordinal()) {
                            sheet.cell(atlas, walls.x + (kind.idx - D::WALL1.idx) * 50, walls.y + z * 50, x, y);
                            continue;
                        }
                        // A playing cell: the zone's intact floor tile, then what stands on it.
                        sheet.cell(atlas, walls.x + 18 * 50, walls.y + z * 50, x, y);
                        int t = editTile(kind);
                        ASSERT_GE(t, 0) << kind.name();
                        sheet.cell(atlas, tiles.x + t * 50, tiles.y, x, y);
                    }
                ++drawn;
            }
    EXPECT_EQ(drawn, 189);
    auto folder = std::filesystem::current_path() / "screens";
    std::filesystem::create_directories(folder);
    std::string out = (folder / "levels_contact_sheet.png").string();
    ASSERT_TRUE(stbi_write_png(out.c_str(), sheet.width, sheet.height, 4, sheet.rgba.data(), sheet.width * 4));
    std::cout << "contact sheet: " << out << "\n";
}

}  // namespace
