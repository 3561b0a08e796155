// The board painter without a display: calc's wall rules, painting by press and drag, and saving a board
// into its file.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kx/editor/Editor.h"
#include "kx/levels/BoardFile.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"
#include "org/brenlo/tavix/util/SystemProperties.h"
#include "support/TempDir.h"

namespace {

using kx::BoardFile;
using kx::D;
using kx::editor::Editor;

// One row of 20 EMPTY cells; a board is 13 such rows, and a cell (r, c) sits at index 20r + c.
const std::string BLANK = "....................";

/// An editor over a board given as rows of board characters; missing rows are EMPTY. No pictures.
struct Painter {
    explicit Painter(std::vector<std::string> rows = {}) {
        // Short lists are padded with BLANK rows and longer ones cut to 13, so the text handed to
        // BoardFile::read always has exactly 13 lines.
        rows.resize(13, BLANK);
        std::string text;
        for (const auto& r : rows) text += r + "\n";
        // The tile set gets null for both of its last arguments, so these tests can build and
        // paint boards without loading any picture.
        editor.bp = std::make_shared<kx::editor::BlockPool>(
            std::make_shared<kx::editor::TilesEditor>(D::ZONE0, nullptr, nullptr));
        editor.buildGrid(BoardFile::read(text, "fixture"));
    }
    /// The grid as rows of board characters.
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        for (const auto& row : editor.board()) {
            std::string line;
            // A kind that has no board character reads back as '#', so a '#' in an expectation
            // means a kind the board file cannot hold.
            for (D kind : row) line += BoardFile::charOf(kind).value_or('#');
            out.push_back(line);
        }
        return out;
    }
    char at(int r, int c) const { return rows()[std::size_t(r)][std::size_t(c)]; }
    Editor editor;
};

/// Rows 3 to 7 of a board, columns 5 to 9 given; the rest EMPTY.
std::vector<std::string> patch(const std::vector<std::string>& five) {
    std::vector<std::string> rows(13, BLANK);
    // Row i of the patch lands on board row 3 + i from column 5, so patch cell (2, 2) is board
    // cell (5, 7).
    for (std::size_t i = 0; i < five.size(); ++i) rows[3 + i].replace(5, five[i].size(), five[i]);
    return rows;
}

TEST(EditorTest, CalcTurnsEmptyCellsNextToRandomOnesIntoWallPieces) {
    // The cell under test is (5, 7), the middle of the patch.
    struct Case {
        const char* what;
        std::vector<std::string> patch;
        char expected;
    } cases[] = {
        {"eight RANDOM around", {".....", ".???.", ".?.?.", ".???.", "....."}, 'f'},
        {"L EMPTY, R and D RANDOM", {".....", ".....", "...?.", "..??.", "....."}, '4'},
        {"L EMPTY, R and U RANDOM", {".....", "..??.", "...?.", ".....", "....."}, '3'},
        {"L EMPTY, R RANDOM only", {".....", ".....", "...?.", ".....", "....."}, 'a'},
        {"R EMPTY, L and D RANDOM", {".....", ".....", ".?...", ".??..", "....."}, '1'},
        {"R EMPTY, L and U RANDOM", {".....", ".??..", ".?...", ".....", "....."}, '2'},
        {"R EMPTY, L RANDOM only", {".....", ".....", ".?...", ".....", "....."}, '9'},
        {"U RANDOM, D EMPTY", {".....", "..?..", ".....", ".....", "....."}, '8'},
        {"seven RANDOM around, DR a colour", {".....", ".???.", ".?.?.", ".??O.", "....."}, '.'},
        {"D RANDOM only", {".....", ".....", ".....", "..?..", "....."}, '.'},
        {"nothing RANDOM", {".....", ".OOO.", ".O.O.", ".OOO.", "....."}, '.'},
    };
    for (const auto& c : cases) {
        // A fresh Painter per case keeps one case's painted walls out of the next.
        Painter p(patch(c.patch));
        p.editor.calc();
        EXPECT_EQ(p.at(5, 7), c.expected) << c.what;
    }
}

TEST(EditorTest, CalcLeavesEveryCellButEmptyOnesAsTheyWere) {
    // No EMPTY cell at all: nothing changes.
    auto rows = patch({"?????", "?O?L?", "??z??", "?B?m?", "?????"});
    // Turning every '.' into 'W' leaves no EMPTY cell, so calc has nothing it may change.
    for (auto& row : rows) std::replace(row.begin(), row.end(), '.', 'W');
    Painter p(rows);
    auto before = p.rows();
    p.editor.calc();
    EXPECT_EQ(p.rows(), before);
}

TEST(EditorTest, CalcReadsTheBoardAsItWasBeforeAnyCellChanged) {
    // "?..?": each EMPTY cell has the other as its EMPTY side, so both become edge walls; read in
    // index order, the first wall would hide the second cell's EMPTY neighbour.
    Painter p({BLANK, BLANK, BLANK, BLANK, "....?..?............"});
    p.editor.calc();
    // The RANDOM cells sit at columns 4 and 7. Column 3 has RANDOM only on its right and becomes
    // 'a'; column 5 has it only on its left and becomes '9'. Column 6 becomes 'a' because column 5
    // still counts as EMPTY, and column 8 becomes '9'.
    EXPECT_EQ(p.rows()[4], "...a?9a?9...........");
}

TEST(EditorTest, CalcKeepsCellsOnTheBoardsEdgeAndDoesNotWrapRows) {
    // Each EMPTY cell here would qualify but lacks a neighbour or diagonal. Row ends do not wrap: the cell
    // at index - 1 of (5, 0) is (4, 19), on the far side of the board, not its left neighbour.
    std::vector<std::string> rows(13, "????????????????????");
    // (4, 19) and (5, 0) are indices 99 and 100. They are adjacent in the grid array but on
    // opposite sides of the board, so this pair checks that rows do not wrap.
    for (auto [r, c] : {std::pair{0, 0}, {12, 19}, {5, 0}, {5, 19}, {4, 19}, {6, 0}, {0, 9}, {12, 9}})
        rows[std::size_t(r)][std::size_t(c)] = '.';
    Painter p(rows);
    p.editor.calc();
    EXPECT_EQ(p.rows(), rows);
}

TEST(EditorTest, PaintingBeforeAKindIsChosenChangesNothing) {
    Painter p;
    auto before = p.rows();
    // No setType call was made, so neither the press nor the long drag may paint.
    p.editor.mousePressed(0, 39, 115);
    p.editor.mouseDragged(39, 115, 900, 600);
    EXPECT_EQ(p.rows(), before);
}

TEST(EditorTest, APressPaintsOnlyTheCellStrictlyUnderThePointer) {
    // Cell (r, c) spans 14 + 50c < x < 64 + 50c and 90 + 50r < y < 140 + 50r.
    struct Case {
        int x, y;
        int row, col;  // -1: nothing painted
    } cases[] = {
        {39, 115, 0, 0},   {15, 91, 0, 0},     {63, 139, 0, 0},   {65, 91, 0, 1},    {1013, 739, 12, 19},
        {64, 115, -1, -1}, {14, 115, -1, -1},  {39, 90, -1, -1},  {39, 140, -1, -1}, {5, 5, -1, -1},
        {1014, 739, -1, -1}, {500, 760, -1, -1},
    };
    for (const auto& c : cases) {
        Painter p;
        p.editor.setType(D::RANDOM, nullptr);
        p.editor.mousePressed(0, c.x, c.y);
        std::vector<std::string> expected(13, BLANK);
        if (c.row >= 0) expected[std::size_t(c.row)][std::size_t(c.col)] = '?';
        EXPECT_EQ(p.rows(), expected) << c.x << "," << c.y;
    }
}

TEST(EditorTest, ADragPaintsEveryCellItCrossesEvenInOneLongStep) {
    Painter p;
    p.editor.setType(D::WALL7, nullptr);
    // Along row 2 in one event, then down column 19 in small steps.
    p.editor.mousePressed(0, 20, 200);
    // The single event jumps 980 pixels. Every cell of row 2 must still be painted, so the drag
    // has to fill in the cells between its two end points.
    p.editor.mouseDragged(20, 200, 1000, 200);
    // The y values run in steps of 7 from 200 up to 704. x = 1000 falls in column 19 (964 < 1000 <
    // 1014), and the last step reaches row 12 (690 < y < 740).
    for (int y = 200; y < 700; y += 7) p.editor.mouseDragged(1000, y, 1000, y + 7);
    auto rows = p.rows();
    EXPECT_EQ(rows[2], "77777777777777777777");
    for (int r = 3; r <= 12; ++r) EXPECT_EQ(rows[std::size_t(r)], std::string(19, '.') + "7") << r;
    // Row 1 must stay blank because y = 200 lies only in row 2 (190 < y < 240).
    EXPECT_EQ(rows[1], BLANK);
}

TEST(EditorTest, PaintedCellsKeepTheirPlaceAndNeighbours) {
    Painter p;
    p.editor.setType(D::BOM, nullptr);
    // The point (189, 215) falls in row 2 and column 3, which is index 2·20 + 3 = 43.
    p.editor.mousePressed(0, 39 + 50 * 3, 115 + 50 * 2);
    const auto& cell = *p.editor.grid[43];
    EXPECT_EQ(cell.type, D::BOM);
    EXPECT_EQ(cell.pos, 43);
    // x and y are the cell's top-left corner: 14 + 50·3 and 90 + 50·2.
    EXPECT_EQ(cell.x, 164);
    EXPECT_EQ(cell.y, 190);
    // The four neighbours are the indices ±20 and ±1: 23 above, 44 to the right, 63 below and 42
    // to the left.
    EXPECT_TRUE(cell.hasNeighbour(23));
    EXPECT_TRUE(cell.hasNeighbour(44));
    EXPECT_TRUE(cell.hasNeighbour(63));
    EXPECT_TRUE(cell.hasNeighbour(42));
}

std::string slurp(const std::filesystem::path& file) {
    // The file is read in binary so that "\r\n" line ends and a missing last line end come back
    // byte for byte.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(EditorTest, SavingRewritesOnlyTheBoardLinesOfACopyOfARealBoard) {
    kxtest::TempDir dir("editor");
    Painter p;
    auto bytes = tavix::ResourceLoader::getResourceBytes("kx/levels/match3/zone0/Level1.txt");
    std::string original(bytes.begin(), bytes.end());
    // 13 lines of 20 characters, each ending in a single '\n'.
    ASSERT_EQ(original.size(), 13u * 21u);
    auto file = dir.write("levels/match3/zone0/Level1.txt", original);
    p.editor.sources = dir.path();
    // The resource path under "kx/" maps to the same relative path beneath the sources folder.
    EXPECT_EQ(p.editor.sourceOf("kx/levels/match3/zone0/Level1.txt"), file);

    p.editor.buildGrid(BoardFile::read(original, "Level1"));
    p.editor.setType(D::BOM, nullptr);
    p.editor.mousePressed(0, 39 + 50 * 7, 115 + 50 * 6);  // (6, 7)
    // save returns an empty string on success; otherwise it returns a reason, as the later tests
    // check.
    EXPECT_EQ(Editor::save(file, p.editor.board()), "");

    std::string saved = slurp(file);
    ASSERT_EQ(saved.size(), original.size());
    std::string expected = original;
    // Cell (6, 7) lies at byte 6·21 + 7 = 133, and 'm' is BOM's board character.
    expected[6 * 21 + 7] = 'm';
    EXPECT_EQ(saved, expected);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

// The sources are looked for from the program's folder upwards, unless the setting names them.
TEST(EditorTest, FindsTheBoardSourcesFromTheProgramsFolderOrTheSetting) {
    kxtest::TempDir dir("sources");
    dir.write("tree/content/levels/match3/zone0/Level1.txt", "x");
    // The "emberfrost" file under build marks the program's folder. Only "tree" also has a content
    // folder holding a board, while "bare" has the marker alone.
    dir.write("tree/build/emberfrost", "");
    dir.write("bare/build/emberfrost", "");
    std::filesystem::create_directories(dir.path() / "tree/build/deep/er");
    const auto tree = dir.path() / "tree";
    struct Case {
        std::filesystem::path from, found;
    } cases[] = {
        {tree / "build", tree / "content"},
        {tree, tree / "content"},
        {tree / "build/deep/er", tree / "content"},
        {dir.path() / "bare/build", {}},
    };
    // The search walks upward from each starting folder. From "bare" it finds no content and
    // returns an empty path.
    for (const auto& c : cases) EXPECT_EQ(Editor::findSources(c.from), c.found) << c.from;

    // The tests run from the build folder: the sources found are the source tree's.
    auto sources = Editor::findSources(Editor::programFolder());
    auto bytes = tavix::ResourceLoader::getResourceBytes("kx/levels/match3/zone0/Level1.txt");
    EXPECT_EQ(slurp(sources / "levels/match3/zone0/Level1.txt"), std::string(bytes.begin(), bytes.end()));

    // The setting wins even though "elsewhere" was never created.
    tavix::SystemProperties::set(Editor::SOURCES_SETTING, (dir.path() / "elsewhere").string());
    EXPECT_EQ(Editor::findSources(tree / "build"), dir.path() / "elsewhere");
    // Once the setting is cleared, the upward search is used again.
    tavix::SystemProperties::clear(Editor::SOURCES_SETTING);
    EXPECT_EQ(Editor::findSources(tree / "build"), tree / "content");
}

TEST(EditorTest, SavingKeepsWindowsLineEndsAndAMissingLastLineEnd) {
    kxtest::TempDir dir("editor");
    std::string text;
    // The text is 12 "\r\n" line ends and no end after row 12, 284 bytes in all.
    for (int i = 0; i < 13; ++i) text += BLANK + (i < 12 ? "\r\n" : "");
    auto file = dir.write("b.txt", text);
    Painter p({"?..................?"});
    EXPECT_EQ(Editor::save(file, p.editor.board()), "");
    // Only the first row's 20 characters change. Its "\r\n" and the remaining 262 bytes, without a
    // final line end, stay as they were.
    EXPECT_EQ(slurp(file), "?..................?\r\n" + text.substr(22));
}

TEST(EditorTest, SavingRefusesAFileThatIsNotExactlyOneBoardAndLeavesItAsItWas) {
    kxtest::TempDir dir("editor");
    std::string board;
    for (int i = 0; i < 13; ++i) board += BLANK + "\n";
    struct Case {
        const char* what;
        std::string text;
        std::string reason;
    } cases[] = {
        {"two boards", board + board, "line 14"},
        {"a board and a note", board + "# drawn by hand\n", "line 14"},
        {"twelve rows", board.substr(21), "expected 13 lines, found 12"},
        {"empty", "", "expected 13 lines, found 0"},
    };
    // The board written has a RANDOM row, so a refused save that still wrote would differ from the
    // case's text.
    Painter p({"????????????????????"});
    for (const auto& c : cases) {
        auto file = dir.write("b.txt", c.text);
        std::string why = Editor::save(file, p.editor.board());
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
        EXPECT_NE(why.find("b.txt"), std::string::npos) << c.what;
        EXPECT_EQ(slurp(file), c.text) << c.what;
    }
    // Saving to a file that does not exist fails, and the file is not created.
    EXPECT_NE(Editor::save(dir.path() / "missing.txt", p.editor.board()), "");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing.txt"));
}

TEST(EditorTest, SavingRefusesAKindWithoutABoardCharacter) {
    kxtest::TempDir dir("editor");
    std::string board;
    for (int i = 0; i < 13; ++i) board += BLANK + "\n";
    auto file = dir.write("b.txt", board);
    Painter p;
    // BLACK has no board character, so save must refuse it, name the kind in its reason and leave
    // the file untouched.
    p.editor.setType(D::BLACK, nullptr);
    p.editor.mousePressed(0, 39, 115);
    std::string why = Editor::save(file, p.editor.board());
    EXPECT_NE(why.find("BLACK"), std::string::npos) << why;
    EXPECT_EQ(slurp(file), board);
}

}  // namespace
