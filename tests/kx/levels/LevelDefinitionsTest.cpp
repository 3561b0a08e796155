// The level registry: its keys, the rule tables that make every field but the boards, and the example boards.
#include <gtest/gtest.h>

#include <set>

#include "kx/levels/BoardFile.h"
#include "kx/levels/LevelDefinitions.h"

namespace {

using kx::D;
using kx::LevelDefinition;
using kx::LevelDefinitions;

// Boards that are all EMPTY, so the rule tables are tested apart from the board files.
LevelDefinitions blankBoards() {
    // The loader gets a board path and returns its text; here every path gives 13 empty lines.
    return LevelDefinitions([](const std::string&) {
        std::string text;
        for (int r = 0; r < 13; ++r) text += "....................\n";
        return text;
    });
}

// The zone comes from the tens digit; a key the registry lacks throws, so a wrong table row fails
// loudly.
LevelDefinition get(const LevelDefinitions& defs, D mode, int number) {
    D zone = D::valueOf("ZONE" + std::to_string(number / 10));
    auto d = defs.find(LevelDefinitions::key(mode, zone, number));
    if (!d) throw std::runtime_error("no level " + std::to_string(number));
    return *d;
}

TEST(LevelDefinitionsTest, HoldsExactlyTheKeysOfThreeModesSevenZonesAndTenLevels) {
    auto defs = blankBoards();
    // 3 modes × 7 zones × 10 levels = 210 keys.
    EXPECT_EQ(defs.entries().size(), 210u);
    EXPECT_EQ(LevelDefinitions::key(D::PUZZLE, D::ZONE3, 35), "kx.games.puzzle.levels.zone3.Level35");
    EXPECT_TRUE(defs.find("kx.games.match3.levels.zone0.Level0"));
    EXPECT_TRUE(defs.find("kx.games.endur.levels.zone6.Level69"));
    // Refused: a level outside its zone, zone 7, an unknown mode, a leading zero, an upper-case
    // mode, an empty key.
    for (const char* missing : {"kx.games.match3.levels.zone0.Level25", "kx.games.match3.levels.zone7.Level70",
                                "kx.games.jigsaw.levels.zone0.Level9", "kx.games.match3.levels.zone0.Level05",
                                "kx.games.MATCH3.levels.zone0.Level0", ""})
        EXPECT_FALSE(defs.find(missing)) << missing;
}

TEST(LevelDefinitionsTest, ChainsStayInsideTheirZoneAndZonesMatchTheKeys) {
    auto defs = blankBoards();
    for (auto& [key, e] : defs.entries()) {
        auto d = *defs.find(key);
        // k is the place in the zone: 0 links back to the map, 9 is the zone's last level, a
        // jigsaw, which links on to the map.
        int k = e.number % 10;
        SCOPED_TRACE(key);
        EXPECT_EQ(d.ZONE, e.zone);
        EXPECT_EQ(d.PREVIOUS, k == 0 ? D::MAP_STATE : D::valueOf("LEVEL" + std::to_string(e.number - 1)));
        EXPECT_EQ(d.NEXT, k == 9 ? D::MAP_STATE : D::valueOf("LEVEL" + std::to_string(e.number + 1)));
        EXPECT_EQ(d.TYPE, k == 9 ? D::JIGSAW : e.mode);
        EXPECT_EQ(d.DATA.has_value(), k != 9);
        // Only non-jigsaw puzzle levels have a move budget; specials and double tiling belong to
        // the other two modes.
        EXPECT_EQ(d.MOVES.has_value(), k != 9 && e.mode == D::PUZZLE);
        EXPECT_EQ(d.SPECIALS.has_value(), k != 9 && e.mode != D::PUZZLE);
        EXPECT_EQ(d.DOUBLE_TILED.has_value(), k != 9 && e.mode != D::PUZZLE);
        if (d.DOUBLE_TILED) {
            // Double tiling starts at zone 2.
            EXPECT_EQ(*d.DOUBLE_TILED, e.zone.idx >= 2);
        }
        EXPECT_EQ(d.NEW_ACHIEVEMENT.has_value(), k == 9);
        if (k == 9) {
            EXPECT_EQ(*d.NEW_ACHIEVEMENT, D::valueOf("ACH_ZONE" + std::to_string(e.zone.idx)));
        }
    }
}

TEST(LevelDefinitionsTest, SpecialsFollowTheZoneTableWithEndurance57WithoutSwaps) {
    auto defs = blankBoards();
    const D B = D::BOM, T = D::TORL, L = D::LIGHTNING, SH = D::SHUFFLE, C = D::CLUSTER, S = D::SOLVE, W = D::SWAPS;
    struct Row {
        D mode;
        int number;
        std::vector<D> specials;
    } rows[] = {
        {D::MATCH3, 0, {}},           {D::MATCH3, 5, {B}},           {D::ENDUR, 14, {B}},
        {D::ENDUR, 18, {B, T}},       {D::MATCH3, 25, {B, T, L}},     {D::ENDUR, 28, {B, T}},
        {D::ENDUR, 35, {B, T, SH}},   {D::MATCH3, 48, {B, T, L, C}},  {D::ENDUR, 44, {B, T, SH}},
        {D::ENDUR, 56, {B, T, SH, C, W}}, {D::ENDUR, 57, {B, T, SH, C}}, {D::ENDUR, 58, {B, T, SH, C, W}},
        {D::MATCH3, 55, {B, T, L, C, S}}, {D::MATCH3, 64, {B, T, L, C, S}},
        {D::MATCH3, 65, {B, T, L, SH, C, S}}, {D::ENDUR, 60, {B, T, SH, C, W}},
        {D::ENDUR, 68, {B, T, S, SH, C, W}},
    };
    // Lists compare in order; endurance 57 differs from 56 and 58 only by lacking SWAPS.
    for (auto& row : rows) {
        auto d = get(defs, row.mode, row.number);
        EXPECT_EQ(*d.SPECIALS, row.specials) << row.mode.name() << " " << row.number;
    }
}

TEST(LevelDefinitionsTest, ColoursLeaveOutOneOfSevenFromZoneFour) {
    auto defs = blankBoards();
    const D O = D::ORANGE, G = D::GREEN, Y = D::YELLOW, B = D::BLUE, P = D::PURPLE, W = D::WHITE, K = D::BLACK;
    struct Row {
        int number;
        std::vector<D> blocks;
    } rows[] = {
        {0, {O, G, Y, B}},          {18, {O, G, Y, B}},         {20, {O, G, Y, B, P}},
        {38, {O, G, Y, B, P, W}},   {40, {O, Y, B, P, W, K}},   {42, {O, G, Y, B, P, W}},
        {48, {O, G, B, P, W, K}},   {54, {O, G, Y, P, W, K}},   {58, {O, G, Y, B, W, K}},
        {62, {O, G, Y, P, W, K}},   {68, {G, Y, B, P, W, K}},
    };
    // Match-three and endurance share one colour table; from zone 4 on, each level has six of the
    // seven colours.
    for (auto& row : rows)
        for (D mode : {D::MATCH3, D::ENDUR})
            EXPECT_EQ(*get(defs, mode, row.number).BLOCKS, row.blocks) << mode.name() << " " << row.number;
    // Puzzle 12 has all seven colours, with ORANGE last.
    EXPECT_EQ(*get(defs, D::PUZZLE, 12).BLOCKS, (std::vector<D>{G, Y, B, P, W, K, O}));
}

TEST(LevelDefinitionsTest, IntroductionsStandOnlyWhereTheTablesPutThem) {
    auto defs = blankBoards();
    std::set<std::string> withGame, withLocked;
    for (auto& [key, e] : defs.entries()) {
        auto d = *defs.find(key);
        // Stored as "key=game" so one set comparison checks both the level and the game it
        // introduces.
        if (d.NEW_GAME) withGame.insert(key + "=" + d.NEW_GAME->name());
        if (d.NEW_SINS) {
            // New sins appear only on a zone's first level, and never as an empty list.
            EXPECT_EQ(e.number % 10, 0) << key;
            EXPECT_FALSE(d.NEW_SINS->empty()) << key;
            for (D sin : *d.NEW_SINS)
                if (sin == D::LOCKED) withLocked.insert(key);
        }
        if (d.NEW_SPECIAL) {
            // A new special appears only on a zone's level ending in 4.
            EXPECT_EQ(e.number % 10, 4) << key;
        }
        if (e.mode != D::MATCH3) {
            EXPECT_FALSE(d.STORY_BEFORE || d.STORY_AFTER) << key;
        }
    }
    // Exactly two levels introduce a game; LOCKED appears only with match-three 20.
    EXPECT_EQ(withGame, (std::set<std::string>{"kx.games.match3.levels.zone3.Level34=ENDUR",
                                               "kx.games.endur.levels.zone2.Level24=PUZZLE"}));
    EXPECT_EQ(withLocked, std::set<std::string>{"kx.games.match3.levels.zone2.Level20"});

    struct Row {
        D mode;
        int number;
        std::optional<D> special;
    } specials[] = {
        {D::MATCH3, 4, D::SPECIAL_BOM},      {D::ENDUR, 14, D::DEMONS_CROSS},   {D::MATCH3, 24, D::GODS_HAND},
        {D::ENDUR, 24, std::nullopt},        {D::MATCH3, 34, std::nullopt},     {D::ENDUR, 34, D::DEVILS_POTION},
        {D::ENDUR, 44, D::FRAG_GRENADE},     {D::MATCH3, 54, D::HOLY_GRAIL},    {D::ENDUR, 54, D::SPECIAL_SWAPS},
        {D::MATCH3, 64, D::DEVILS_POTION},   {D::ENDUR, 64, D::HOLY_GRAIL},
    };
    // Level 4 rows with nullopt show that not every such level brings a special.
    for (auto& row : specials) EXPECT_EQ(get(defs, row.mode, row.number).NEW_SPECIAL, row.special) << row.number;

    EXPECT_EQ(*get(defs, D::MATCH3, 0).NEW_SINS, (std::vector<D>{D::SLOTH, D::ANGER, D::ENVY, D::PRIDE}));
    EXPECT_EQ(*get(defs, D::ENDUR, 20).NEW_SINS, std::vector<D>{D::LUST});
    EXPECT_EQ(*get(defs, D::MATCH3, 20).NEW_SINS, (std::vector<D>{D::LUST, D::LOCKED}));
    EXPECT_EQ(*get(defs, D::ENDUR, 40).NEW_SINS, std::vector<D>{D::GREED});
    EXPECT_FALSE(get(defs, D::MATCH3, 50).NEW_SINS);
    EXPECT_FALSE(get(defs, D::PUZZLE, 0).NEW_SINS);
}

TEST(LevelDefinitionsTest, StoriesBeforeEverySecondMatchThreeLevelAndAroundItsJigsaws) {
    auto defs = blankBoards();
    struct Row {
        D mode;
        int number;
        std::optional<D> before, after;
    } rows[] = {
        {D::MATCH3, 0, D::CONV_STORY0, std::nullopt},   {D::MATCH3, 1, std::nullopt, std::nullopt},
        {D::MATCH3, 8, D::CONV_STORY4, std::nullopt},   {D::MATCH3, 9, D::CONV_STORY5, D::CONV_STORY6},
        {D::MATCH3, 32, D::CONV_STORY31, std::nullopt}, {D::MATCH3, 39, D::CONV_STORY35, D::CONV_STORY36},
        {D::MATCH3, 66, D::CONV_STORY63, std::nullopt}, {D::ENDUR, 39, std::nullopt, std::nullopt},
        {D::PUZZLE, 30, std::nullopt, std::nullopt},
    };
    // Match-three stories stand before every even level and before and after each jigsaw;
    // endurance and puzzle levels have none.
    for (auto& row : rows) {
        auto d = get(defs, row.mode, row.number);
        EXPECT_EQ(d.STORY_BEFORE, row.before) << row.mode.name() << " " << row.number;
        EXPECT_EQ(d.STORY_AFTER, row.after) << row.mode.name() << " " << row.number;
    }
}

TEST(LevelDefinitionsTest, PuzzleMovesFollowTheTable) {
    auto defs = blankBoards();
    struct Row {
        int number, moves;
    } rows[] = {{0, 1}, {6, 4}, {18, 5}, {24, 6}, {31, 2}, {36, 6}, {42, 3}, {55, 6}, {60, 5}, {68, 6}};
    // Moves vary by level across zones, from 1 to 6.
    for (auto [number, moves] : rows) EXPECT_EQ(*get(defs, D::PUZZLE, number).MOVES, moves) << number;
}

TEST(LevelDefinitionsTest, ReadsEachBoardFromItsFileAndPassesItsErrorsOn) {
    std::vector<std::string> asked;
    // Records each path asked for and answers with a 9-character line, which read refuses.
    LevelDefinitions defs([&](const std::string& path) -> std::string {
        asked.push_back(path);
        return "too short\n";
    });
    // Jigsaw level 69 has no board, so the loader is not asked: neither building the registry nor
    // finding 69 reads a file.
    EXPECT_TRUE(defs.find(LevelDefinitions::key(D::ENDUR, D::ZONE6, 69)));
    EXPECT_TRUE(asked.empty());
    try {
        // Boards are read by find, so the format error surfaces here, prefixed with the board's
        // path.
        defs.find(LevelDefinitions::key(D::ENDUR, D::ZONE1, 12));
        FAIL() << "a broken board was taken";
    } catch (const kx::BoardFormatException& e) {
        EXPECT_STREQ(e.what(), "kx/levels/endur/zone1/Level12.txt: line 1: expected 20 characters, found 9");
    }
    // Only the board for endurance 12 was requested.
    EXPECT_EQ(asked, std::vector<std::string>{"kx/levels/endur/zone1/Level12.txt"});
}

// The three boards drawn out in full, through the packed files.
TEST(LevelDefinitionsTest, ShipsTheThreeExampleBoardsCellForCell) {
    // The shared instance reads the packed board files, unlike blankBoards.
    auto& defs = LevelDefinitions::getInstance();
    struct Example {
        D mode;
        int number;
        std::vector<std::string> rows;
    } examples[] = {
        {D::PUZZLE, 0, {"....................", ".......f7777777f....", ".......a.......9....",
                        ".......a.......9....", ".......a.......9....", ".......a.......9....",
                        ".......a.......9....", ".......a...G...9....", ".......a..OBO..9....",
                        ".......a.BBOGG.9....", ".......f8888888f....", "....................",
                        "...................."}},
        {D::MATCH3, 5, {"......777....777....", ".....4???1774???17..", "....a?????????????9.",
                        ".....d?m???????m?e..", "....a??????f??????9.", "....a?????????????9.",
                        ".....66d???????e66..", "....a?????????????9.", "....a??f???????f??9.",
                        "....a?????????????9.", ".....3????283????2..", "......8888...8888...",
                        "...................."}},
        {D::ENDUR, 68, {".......77777777.....", "......4????????1....", ".....4??????????1...",
                        "....4????w??w????1..", "...a??????????????9.", "...a??v?t????t?v??9.",
                        "...a??????????????9.", "...a?????w??w?????9.", "....3????????????2..",
                        ".....d??????????e...", "....a????????????9..", ".....888888888888...",
                        "...................."}},
    };
    for (auto& ex : examples) {
        auto d = get(defs, ex.mode, ex.number);
        std::string text;
        for (auto& row : ex.rows) text += row + "\n";
        // Rows are joined and read the same way as shipped files, then compared cell for cell.
        EXPECT_EQ(*d.DATA, kx::BoardFile::read(text, "example")) << ex.mode.name() << " " << ex.number;
    }
    auto m5 = get(defs, D::MATCH3, 5);
    // Spot checks tie legend characters to kinds: 'm' is BOM, 'f' is WALL15, 'w' SWAPS, 'v' SOLVE,
    // 't' TORL, 'G' GREEN.
    EXPECT_EQ((*m5.DATA)[3][7], D::BOM);
    EXPECT_EQ((*m5.DATA)[3][15], D::BOM);
    EXPECT_EQ((*m5.DATA)[4][11], D::WALL15);
    auto e68 = get(defs, D::ENDUR, 68);
    EXPECT_EQ((*e68.DATA)[3][9], D::SWAPS);
    EXPECT_EQ((*e68.DATA)[5][6], D::SOLVE);
    EXPECT_EQ((*e68.DATA)[5][8], D::TORL);
    auto p0 = get(defs, D::PUZZLE, 0);
    EXPECT_EQ((*p0.DATA)[7][11], D::GREEN);
    EXPECT_EQ((*p0.DATA)[1][7], D::WALL15);
}

}  // namespace
