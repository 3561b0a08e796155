// The atlases and pictures: every sprite the game draws exists at the size it needs, grid sheets
// have their cells, and a contact sheet of all atlases is written for people to look at.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <filesystem>
#include <set>

#include "content/ContentFiles.h"
#include "kx/data/Dictionary.h"
#include "kx/data/enums/D.h"

using namespace content;

namespace {

// One sprite the game looks up, by its atlas and name, with the smallest size the sprite's
// rectangle may have.
struct Need {
    const char* atlas;
    std::string name;
    int minWidth, minHeight;  // 1 where only the name matters to the game
};

// Builds one need per number from "from" to "to" inclusive, all with the same size. For example,
// ("OTHER", "EYE", 1, 32) gives EYE1 to EYE32, 32 entries, and from greater than to gives none.
std::vector<Need> numbered(const char* atlas, const std::string& prefix, int from, int to, int w = 1, int h = 1,
                           const std::string& suffix = "") {
    std::vector<Need> out;
    for (int i = from; i <= to; ++i) out.push_back({atlas, prefix + std::to_string(i) + suffix, w, h});
    return out;
}

// Sprite names the screens, boards and effects look up, with the sizes their layouts rely on.
std::vector<Need> neededSprites() {
    // Sheet sizes are cell size times cell count. For example, TILES must be at least 19 * 50 =
    // 950 by 50.
    std::vector<Need> n = {
        // Grid sheets and strips: cell size times the cells the game cuts.
        {"SPRITES", "TILES", 19 * 50, 50}, {"SPRITES", "TILES_EDIT", 17 * 50, 50}, {"SPRITES", "WALLS", 20 * 50, 7 * 50},
        {"SPRITES", "SPECIALS", 7 * 130, 130}, {"SPRITES", "ACHIEVEMENTS", 7 * 130, 130},
        {"SPRITES", "SINS", 8 * 130, 130}, {"SPRITES", "GLOBALS", 6 * 130, 130},
        {"SPRITES", "CHARACTERS_LARGE", 7 * 281, 288}, {"SPRITES", "CHARACTERS_SMALL", 7 * 88, 90},
        {"SPRITES", "ARROWS_SMALL", 4 * 53, 71}, {"SPRITES", "ARROWS_LARGE", 4 * 65, 88},
        {"SPRITES", "TICKETS_LOCK", 3 * 66, 83}, {"SPRITES", "TICKETS_OFF", 3 * 66, 83},
        {"SPRITES", "TICKETS_ON", 3 * 66, 83}, {"SPRITES", "BUTTONS_OFF", 7 * 70, 70},
        {"SPRITES", "BUTTONS_ON", 7 * 70, 70}, {"SPRITES", "CONTROLS", 6 * 40, 40},
        {"SPRITES", "CHECKBOX_CURSOR", 6 * 64, 64}, {"SPRITES", "CHECKBOX_WINDOW", 6 * 64, 64},
        {"SPRITES", "BUTTONS_LOCKS", 9 * 70, 70}, {"SPRITES", "LOCKS", 9 * 50, 50},
        {"EMO", "EMO_CHAR", 7 * 60, 60},
        // Menus, dialogs and buttons.
        {"ADVALVAS", "BUTTON_OFF", 1, 1}, {"ADVALVAS", "BUTTON_ON", 1, 1}, {"ADVALVAS", "LOCK", 1, 1},
        {"ADVALVAS", "STORY_OFF", 170, 170}, {"ADVALVAS", "STORY_ON", 170, 170}, {"ADVALVAS", "ENDUR_OFF", 170, 170},
        {"ADVALVAS", "ENDUR_ON", 170, 170}, {"ADVALVAS", "PUZZLE_OFF", 170, 170}, {"ADVALVAS", "PUZZLE_ON", 170, 170},
        {"ADVALVAS", "GAME_LOCK", 170, 170}, {"ADVALVAS", "SPIDER1", 1, 1}, {"ADVALVAS", "SPIDER2", 1, 1},
        {"ADVALVAS", "ARROW_UP", 1, 1}, {"ADVALVAS", "ARROW_DOWN", 1, 1}, {"ADVALVAS", "SUN", 913, 910},
        {"ADVALVAS", "DIALOG1", 1, 1}, {"ADVALVAS", "DIALOG3", 1, 1}, {"ADVALVAS", "DIALOG4", 1, 1},
        {"ADVALVAS", "PLAY_OFF", 50, 50}, {"ADVALVAS", "PLAY_ON", 50, 50}, {"ADVALVAS", "DEL_OFF", 27, 27},
        {"ADVALVAS", "DEL_ON", 27, 27}, {"ADVALVAS", "MAP_OFF", 1, 1}, {"ADVALVAS", "MAP_ON", 1, 1},
        {"ADVALVAS", "HELP_OFF", 1, 1}, {"ADVALVAS", "HELP_ON", 1, 1}, {"ADVALVAS", "SAVE_OFF", 1, 1},
        {"ADVALVAS", "SAVE_ON", 1, 1}, {"ADVALVAS", "CALC_OFF", 1, 1}, {"ADVALVAS", "CALC_ON", 1, 1},
        {"ADVALVAS", "BLOCK_LEFT", 1, 1}, {"ADVALVAS", "BLOCK_RIGHT", 1, 1}, {"ADVALVAS", "SPECIALS", 1, 1},
        {"ADVALVAS", "ACHIEVEMENTS", 1, 1},
        // Play screens.
        {"OTHER", "TITLE", 600, 500}, {"OTHER", "TUTORIAL_TOP_OFF", 1, 1}, {"OTHER", "TUTORIAL_TOP_ON", 1, 1},
        {"OTHER", "TABLE", 555, 62}, {"OTHER", "TABLE_SHADOW", 74, 15}, {"OTHER", "HUD1", 1024, 768},
        {"OTHER", "HUD2", 1024, 768}, {"OTHER", "SWORD", 1, 1}, {"OTHER", "EYES", 1, 1},
        // Message boxes.
        {"MESSAGES", "GRID", 1024, 768}, {"MESSAGES", "PANEL1", 1, 1}, {"MESSAGES", "PANEL2", 1, 1},
        {"MESSAGES", "SHINE", 514, 536}, {"MESSAGES", "SPACER", 1, 1}, {"MESSAGES", "STORY", 1, 1},
        {"MESSAGES", "TUTOR", 490, 261},
        // The jigsaw is cut in 4 by 4 cells of 99 pixels with 1 pixel between them.
        {"JIGSAWS", "JIGSAW_BACK", 580, 580}, {"JIGSAWS", "JIGSAW_FRONT", 580, 580},
        // World-map zones: each hit polygon's extent plus its offset inside the picture.
        {"ZONES", "ZONE_OFF_0", 368, 271}, {"ZONES", "ZONE_ON_0", 368, 271}, {"ZONES", "ZONE_OFF_1", 279, 260},
        {"ZONES", "ZONE_ON_1", 279, 260}, {"ZONES", "ZONE_OFF_2", 313, 375}, {"ZONES", "ZONE_ON_2", 313, 375},
        {"ZONES", "ZONE_OFF_3", 309, 108}, {"ZONES", "ZONE_ON_3", 309, 108}, {"ZONES", "ZONE_OFF_4", 253, 315},
        {"ZONES", "ZONE_ON_4", 253, 315}, {"ZONES", "ZONE_OFF_5", 315, 290}, {"ZONES", "ZONE_ON_5", 315, 290},
        {"ZONES", "ZONE_OFF_6", 344, 275}, {"ZONES", "ZONE_ON_6", 344, 275},
        // Particle images, looked up by file name.
        {"PARTICLES", "particle.png", 1, 1}, {"PARTICLES", "flare.png", 1, 1}, {"PARTICLES", "buttons1.png", 1, 1},
        {"PARTICLES", "buttons2.png", 1, 1}, {"PARTICLES", "good.png", 1, 1}, {"PARTICLES", "bad.png", 1, 1},
        {"PARTICLES", "5.png", 1, 1}, {"PARTICLES", "10.png", 1, 1}, {"PARTICLES", "15.png", 1, 1},
        {"PARTICLES", "l_txt_paused.png", 500, 200}, {"PARTICLES", "h_txt_paused.png", 500, 200},
    };
    // The lambda takes each generated list by value and appends it to n; nothing here removes
    // repeated names.
    auto more = [&](std::vector<Need> v) { n.insert(n.end(), v.begin(), v.end()); };
    // EMO_CHAR0 to EMO_CHAR6 each need a full strip of 7 faces, 420 by 60, like EMO_CHAR.
    more(numbered("EMO", "EMO_CHAR", 0, 6, 7 * 60, 60));
    more(numbered("ADVALVAS", "CLOUD", 1, 6));
    more(numbered("ADVALVAS", "CLOUDS", 1, 4));
    more(numbered("ADVALVAS", "STAIRS", 1, 6));
    more(numbered("OTHER", "EYE", 1, 32));
    more(numbered("OTHER", "LAMP", 1, 6));
    more(numbered("OTHER", "CLOUDS", 1, 5));
    more(numbered("OTHER", "STAIRS", 1, 8));
    // Each jigsaw picture must be 4 * 99 + 3 = 399 pixels square, for four cells with three
    // 1-pixel gaps.
    more(numbered("JIGSAWS", "JIGSAW", 0, 6, 399, 399));
    // Six banners times two prefixes give 12 names, such as l_txt_go.png and h_txt_go.png.
    for (auto banner : {"go", "cleared", "excellent", "rampage", "unstoppable", "solving"})
        for (auto prefix : {"l_", "h_"})
            n.push_back({"PARTICLES", std::string(prefix) + "txt_" + banner + ".png", 1, 1});
    return n;
}

std::string lower(std::string s) {
    // The char goes through unsigned char because std::tolower is undefined for negative values
    // other than EOF.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The eight atlas names. Their order is the placement order on the contact sheet.
const std::vector<std::string>& atlasNames() {
    static const std::vector<std::string> names = {"JIGSAWS", "ZONES",    "PARTICLES", "OTHER",
                                                   "ADVALVAS", "SPRITES", "MESSAGES",  "EMO"};
    return names;
}

// One loaded sheet picture with its sprite rectangles keyed by name.
struct Atlas {
    Picture picture;
    std::map<std::string, Rect> sprites;
};

const Atlas& atlas(const std::string& name) {
    // Each sheet is loaded once per test process and shared by every test. References into the map
    // stay valid as more atlases are inserted.
    static std::map<std::string, Atlas> cache;
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache.emplace(name, Atlas{loadPicture("resources/images/sheets/" + lower(name) + ".png"),
                                       atlasSprites(lower(name))})
                 .first;
    return it->second;
}

// Cells of a grid sheet cut from a sprite: what the game's sheet cutting gives with no spacing.
int columns(int width, int cell) { return (width - cell) / cell + 1; }

}  // namespace

// Each atlas must have sprites, and each rectangle must have a positive size and lie within the
// picture. No two rectangles may overlap.
TEST(AtlasContentTest, EverySpriteLiesInsideItsAtlasAndNoneOverlap) {
    for (auto& name : atlasNames()) {
        SCOPED_TRACE(name);
        const Atlas& a = atlas(name);
        ASSERT_FALSE(a.sprites.empty());
        // Copied into a vector so each pair is compared once, with j running past i.
        std::vector<std::pair<std::string, Rect>> list(a.sprites.begin(), a.sprites.end());
        for (size_t i = 0; i < list.size(); ++i) {
            const Rect& r = list[i].second;
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.x + r.width <= a.picture.width &&
                        r.y + r.height <= a.picture.height)
                << list[i].first;
            for (size_t j = i + 1; j < list.size(); ++j) {
                const Rect& o = list[j].second;
                // Touching edges count as apart: a sprite at x 0, width 50, and one at x 50 give 0
                // + 50 <= 50.
                bool apart = r.x + r.width <= o.x || o.x + o.width <= r.x || r.y + r.height <= o.y ||
                             o.y + o.height <= r.y;
                EXPECT_TRUE(apart) << list[i].first << " overlaps " << list[j].first;
            }
        }
    }
}

TEST(AtlasContentTest, EverySpriteTheGameDrawsExistsAtTheSizeItNeeds) {
    for (auto& need : neededSprites()) {
        const Atlas& a = atlas(need.atlas);
        auto it = a.sprites.find(need.name);
        // A missing sprite is recorded rather than asserted, so one run lists every missing name.
        if (it == a.sprites.end()) {
            ADD_FAILURE() << need.atlas << " has no sprite " << need.name;
            continue;
        }
        EXPECT_GE(it->second.width, need.minWidth) << need.atlas << " " << need.name;
        EXPECT_GE(it->second.height, need.minHeight) << need.atlas << " " << need.name;
        // The sprite's area must not be blank, as judged by Picture::visible.
        EXPECT_TRUE(a.picture.visible(it->second.x, it->second.y, it->second.width, it->second.height))
            << need.atlas << " " << need.name << " is blank";
    }
}

// Resource items of type "sprites" are checked in the atlas named by their "sheet" attribute, and
// "anim" items in SPRITES. Each sprite must hold at least one cell of the item's size.
TEST(AtlasContentTest, GridSheetsAndAnimationsCutFromTheirSprites) {
    for (auto& it : resourceItems()) {
        if (it.type != "sprites" && it.type != "anim") continue;
        SCOPED_TRACE(it.id);
        const Atlas& a = atlas(it.type == "anim" ? "SPRITES" : it.attrs["sheet"]);
        auto s = a.sprites.find(it.id);
        ASSERT_NE(s, a.sprites.end());
        // std::stoi throws when the attribute is not a number, which fails the test with an error.
        int tw = std::stoi(it.attrs["width"]), th = std::stoi(it.attrs["height"]);
        EXPECT_GE(s->second.width, tw);
        EXPECT_GE(s->second.height, th);
        // columns counts whole cells from the left edge. For example, width 350 and cell 50 give
        // (350 - 50) / 50 + 1 = 7, so up to 7 frames fit.
        if (it.type == "anim") { EXPECT_GE(columns(s->second.width, tw), std::stoi(it.attrs["frames"])); }
    }
}

// TILES is one row of 19 cells of 50 pixels. Cells 0 to 13 must be painted and cells 14 to 18
// empty.
TEST(AtlasContentTest, EmptyTileCellsAreTransparentAndTheOthersAreNot) {
    const Atlas& a = atlas("SPRITES");
    const Rect& tiles = a.sprites.at("TILES");
    for (int col = 0; col < 19; ++col) {
        // Column col starts col * 50 pixels in. For example, column 14, the first empty one,
        // starts at tiles.x + 700.
        bool shown = a.picture.visible(tiles.x + col * 50, tiles.y, 50, 50);
        // The lock index, EMPTY, USED and the two unnamed cells draw nothing.
        EXPECT_EQ(shown, col < 14) << "tile column " << col;
    }
    const Rect& walls = a.sprites.at("WALLS");
    // WALLS has one row of 50-pixel cells per zone, seven rows. The listed columns must be painted
    // in every row, and column 19 is the last of the 20 the needs table asks for.
    for (int zone = 0; zone < 7; ++zone)
        for (int col : {0, 6, 14, 17, 18, 19})  // corner, edge, pillar and the three underlay tiles
            EXPECT_TRUE(a.picture.visible(walls.x + col * 50, walls.y + zone * 50, 50, 50))
                << "wall column " << col << " of zone " << zone;
}

// Each badge's "sprite" attribute is a cell index into the 130-pixel sheet its type selects. The
// cell must exist and be painted.
TEST(AtlasContentTest, EveryBadgeFindsAPaintedCell) {
    const std::map<std::string, std::string> sheetOf = {
        {"achMatch3", "ACHIEVEMENTS"}, {"achPuzzle", "ACHIEVEMENTS"}, {"achEndur", "ACHIEVEMENTS"},
        {"achSins", "SINS"},           {"achGlobal", "GLOBALS"},       {"achSpecMatch3", "SPECIALS"},
        {"achSpecEndur", "SPECIALS"}};
    const Atlas& a = atlas("SPRITES");
    int badges = 0;
    for (auto& it : resourceItems()) {
        auto sheet = sheetOf.find(it.type);
        if (sheet == sheetOf.end()) continue;
        SCOPED_TRACE(it.type + " " + it.id);
        ++badges;
        const Rect& r = a.sprites.at(sheet->second);
        int cell = std::stoi(it.attrs["sprite"]);
        // For SINS, 8 * 130 = 1040 pixels give 8 cells, so indices 0 to 7 pass. An ASSERT failure
        // leaves the test, so later badges go unchecked.
        ASSERT_LT(cell, columns(r.width, 130));
        EXPECT_TRUE(a.picture.visible(r.x + cell * 130, r.y, 130, 130));
    }
    // The exact count catches badge items being added or removed from the resource list.
    EXPECT_EQ(badges, 47);
}

// The emblem drawn in each cell of a badge sheet, by the name its picture's source gives it.
std::map<int, std::string> emblemsOf(const std::string& sheet, int cellWidth) {
    // Reads the vector source of a sheet, for example KX_ART_SVG_DIR/sprites/SINS.svg.
    const std::string file = std::string(KX_ART_SVG_DIR) + "/sprites/" + sheet + ".svg";
    XmlDoc d;
    // XML_PARSE_NONET stops libxml from fetching anything over the network while reading.
    d.doc.reset(xmlReadFile(file.c_str(), nullptr, XML_PARSE_NONET));
    if (!d.doc) throw std::runtime_error("not XML: " + file);
    std::map<int, std::string> emblems;
    // Only the root's direct children are cells. An element without a "translate(X 0)" transform
    // is skipped.
    for (xmlNodePtr cell = d.root()->children; cell; cell = cell->next) {
        int x = 0;
        // The space in the format matches any whitespace, so "translate(260 0)" gives x = 260 and
        // cell 260 / 130 = 2.
        if (cell->type != XML_ELEMENT_NODE || std::sscanf(attr(cell, "transform").c_str(), "translate(%d 0)", &x) != 1)
            continue;
        std::vector<xmlNodePtr> groups;
        collect(cell->children, "g", groups);
        for (xmlNodePtr g : groups) {
            const std::string id = attr(g, "id");
            // Groups whose id starts with the 7 characters "emblem-" name the emblem by the rest
            // of the id. A later such group in the same cell replaces an earlier one.
            if (id.rfind("emblem-", 0) == 0) emblems[x / cellWidth] = id.substr(7);
        }
    }
    return emblems;
}

TEST(AtlasContentTest, EachSinBadgeShowsItsOwnSin) {
    // The game grants a sin as its constant and shows it as the badge "SIN" + the constant's number, whose
    // caption is the dictionary's "sin" + that number; the cell the badge cuts must show that sin's emblem.
    std::map<std::string, Item> badges;
    // Sin badges are keyed by id. If an id repeats, the later item wins.
    for (auto& it : resourceItems())
        if (it.type == "achSins") badges[it.id] = it;
    const std::map<int, std::string> emblems = emblemsOf("SINS", 130);
    for (kx::D sin : {kx::D::SLOTH, kx::D::ANGER, kx::D::ENVY, kx::D::GLUTTONY, kx::D::LUST, kx::D::PRIDE,
                      kx::D::GREED, kx::D::LOCKED}) {
        SCOPED_TRACE(sin.name());
        // The badge id and caption key come from the constant's index. For example, index 3
        // expects badge "SIN3" with label "sin3".
        const std::string id = "SIN" + std::to_string(sin.idx);
        ASSERT_TRUE(badges.contains(id));
        EXPECT_EQ(badges[id].attrs["lbl"], "sin" + std::to_string(sin.idx));
        const int cell = std::stoi(badges[id].attrs["sprite"]);
        ASSERT_TRUE(emblems.contains(cell)) << "cell " << cell;
        // The emblem in the badge's cell must equal the constant's name in lower case. The
        // dictionary caption only makes the failure message readable, and it is empty when
        // missing.
        EXPECT_EQ(emblems.at(cell), lower(sin.name()))
            << "the picture of " << id << ", \"" << kx::Dictionary::getInstance().get(badges[id].attrs["lbl"]).value_or("")
            << "\"";
    }
}

TEST(AtlasContentTest, EveryConversationFaceHasAnEdgeThatStandsOutOnThePaper) {
    // The faces are drawn small on the cream paper, whose darkest shade is #f3dfb8 (luminance 225): the rim of
    // the spirit's outline, where its opaque pixels meet the transparent ones, must be far darker than that,
    // or a pale spirit fades into the page.
    constexpr double EDGE_AT_MOST = 125;
    const Atlas& a = atlas("EMO");
    // Covers the base face strip and EMO_CHAR0 to EMO_CHAR6, each cut into 60-pixel faces.
    for (const std::string who : {"CHAR", "CHAR0", "CHAR1", "CHAR2", "CHAR3", "CHAR4", "CHAR5", "CHAR6"}) {
        const Rect& r = a.sprites.at("EMO_" + who);
        // A 420-pixel strip gives (420 - 60) / 60 + 1 = 7 faces.
        for (int cell = 0; cell < columns(r.width, 60); ++cell) {
            const int x0 = r.x + cell * 60;
            // Pixels with alpha at least 128 count as opaque. Anything outside the 60 by 60 face
            // counts as transparent, so opaque pixels on the face's border are edge pixels.
            auto opaque = [&](int x, int y) {
                return x >= 0 && y >= 0 && x < 60 && y < 60 && a.picture.alpha(x0 + x, r.y + y) >= 128;
            };
            double sum = 0;
            int edge = 0;
            for (int y = 0; y < 60; ++y)
                for (int x = 0; x < 60; ++x) {
                    // An edge pixel is opaque and has at least one of its four neighbours not
                    // opaque. Interior pixels and transparent ones are skipped.
                    if (!opaque(x, y) || (opaque(x - 1, y) && opaque(x + 1, y) && opaque(x, y - 1) && opaque(x, y + 1)))
                        continue;
                    // The picture is row-major with 4 bytes per pixel, so this indexes the pixel's
                    // red byte.
                    const uint8_t* p = &a.picture.rgba[(size_t(r.y + y) * a.picture.width + x0 + x) * 4];
                    // Rec. 601 luma weights: pure black edges average 0 and pass, while a mid grey
                    // of 128 fails against 125.
                    sum += 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
                    ++edge;
                }
            // A face with no opaque pixels stops the whole test here.
            ASSERT_GT(edge, 0) << who << " face " << cell << " is empty";
            EXPECT_LE(sum / edge, EDGE_AT_MOST) << who << " face " << cell << ": its edge is too light for the paper";
        }
    }
}

TEST(AtlasContentTest, FullScreenPicturesCursorsAndIconAreThere) {
    struct Expect {
        std::string path;
        int width, height;
    };
    // The icon and cursors must be 32 by 32. The splash and the backgrounds added below must be
    // 1024 by 768.
    std::vector<Expect> pictures = {{"resources/images/back/icon.png", 32, 32},
                                    {"resources/images/mouse/cursor_seek.png", 32, 32},
                                    {"resources/images/mouse/cursor_down.png", 32, 32},
                                    {"resources/images/mouse/cursor_point.png", 32, 32},
                                    // Beside the program, found through the working folder.
                                    {"splash/splash.png", 1024, 768}};
    // Seven zone backgrounds, background0.png to background6.png.
    for (int z = 0; z < 7; ++z)
        pictures.push_back({"resources/images/zones/background" + std::to_string(z) + ".png", 1024, 768});
    // Every "image" resource item is a full-screen picture under resources/images/.
    for (auto& it : resourceItems())
        if (it.type == "image") pictures.push_back({"resources/images/" + it.text, 1024, 768});
    for (auto& p : pictures) {
        SCOPED_TRACE(p.path);
        Picture pic = loadPicture(p.path);
        EXPECT_EQ(pic.width, p.width);
        EXPECT_EQ(pic.height, p.height);
        EXPECT_TRUE(pic.visible(0, 0, pic.width, pic.height));
    }
    // Cursors point with their top-left corner, where the game puts the hot spot.
    Picture seek = loadPicture("resources/images/mouse/cursor_seek.png");
    // The cursor must be painted at (1,1), next to the top-left hot spot.
    EXPECT_GT(seek.alpha(1, 1), 0);
}

// Writes every atlas onto one checkered sheet, labelled by position only, for a person to review.
TEST(AtlasContentTest, WritesAContactSheetOfAllAtlases) {
    const int gap = 16;
    int width = 0, height = 0;
    std::vector<const Atlas*> list;
    // The pointers stay valid because the atlas cache is a std::map, whose elements never move.
    for (auto& name : atlasNames()) list.push_back(&atlas(name));
    // Two columns of atlases, each scaled down by 2 so the sheet stays a manageable picture.
    std::vector<int> colHeight(2, gap);
    std::vector<std::pair<int, int>> origin;
    for (size_t i = 0; i < list.size(); ++i) {
        // Each atlas goes into the currently shorter column, with ties going left. For example, a
        // first atlas 580 high raises the left column from 16 to 16 + 290 + 16 = 322, so the next
        // one goes right.
        int col = colHeight[0] <= colHeight[1] ? 0 : 1;
        origin.push_back({col, colHeight[col]});
        colHeight[col] += list[i]->picture.height / 2 + gap;
    }
    int colWidth = 0;
    for (auto* a : list) colWidth = std::max(colWidth, a->picture.width / 2);
    // Widths run gap, column, gap, column, gap. Each column is as wide as the widest half-scale
    // atlas.
    width = 2 * colWidth + 3 * gap;
    height = std::max(colHeight[0], colHeight[1]);
    std::vector<uint8_t> sheet(size_t(width) * height * 4);
    // The background is a checkerboard of 16-pixel squares in greys 230 and 200, so transparent
    // areas stand out.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t v = ((x / 16 + y / 16) % 2) ? 200 : 230;
            uint8_t* p = &sheet[(size_t(y) * width + x) * 4];
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    for (size_t i = 0; i < list.size(); ++i) {
        const Picture& pic = list[i]->picture;
        int ox = gap + origin[i].first * (colWidth + gap), oy = origin[i].second;
        // Half-size by integer division, so an odd last row or column of the atlas is dropped.
        for (int y = 0; y < pic.height / 2; ++y)
            for (int x = 0; x < pic.width / 2; ++x) {
                // Average of the 2 by 2 block, composited over the checkers.
                float c[4] = {0, 0, 0, 0};
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        const uint8_t* s = &pic.rgba[(size_t(2 * y + dy) * pic.width + 2 * x + dx) * 4];
                        float a = s[3] / 255.f;
                        // Colour is weighted by alpha before averaging, so fully transparent
                        // pixels add no colour.
                        for (int k = 0; k < 3; ++k) c[k] += s[k] * a / 4;
                        c[3] += a / 4;
                    }
                uint8_t* d = &sheet[(size_t(oy + y) * width + ox + x) * 4];
                // Premultiplied "over" onto the checkers, clamped to 255. For example, a
                // half-transparent white block gives 127.5 + 230 * 0.5 = 242.5, stored as 242. The
                // sheet's alpha stays 255.
                for (int k = 0; k < 3; ++k) d[k] = uint8_t(std::min(255.f, c[k] + d[k] * (1 - c[3])));
            }
    }
    // Written into the working folder, whose path is printed at the end.
    std::string out = (std::filesystem::current_path() / "content_contact_sheet.png").string();
    // stbi_write_png returns 0 on failure. The row stride is width * 4 bytes.
    ASSERT_TRUE(stbi_write_png(out.c_str(), width, height, 4, sheet.data(), width * 4));
    EXPECT_GT(std::filesystem::file_size(out), 0u);
    std::cout << "contact sheet: " << out << "\n";
}
