// The board text reader: the legend, and clear errors for files of the wrong shape or with foreign characters.
#include <gtest/gtest.h>

#include "kx/levels/BoardFile.h"

namespace {

using kx::BoardFile;
using kx::D;

// Joins n copies of `row`, each ending in a newline; the default row is 20 dots, so rows(13) is a
// whole empty board and rows(n) pads a test text to the 13 lines a board needs.
std::string rows(int n, const std::string& row = "....................") {
    std::string text;
    for (int i = 0; i < n; ++i) text += row + "\n";
    return text;
}

TEST(BoardFileTest, ReadsEveryLegendCharacterToItsKind) {
    // Position i in this legend matches kinds[i] below and is also cell i of the board read row by
    // row, so one loop checks the reader, kindOf and charOf against the same table.
    const std::string legend = ".?LOGYBPWmtvwzsk123456789abcdef";
    const D kinds[] = {D::EMPTY,  D::RANDOM, D::LOCKS,   D::ORANGE,    D::GREEN,   D::YELLOW, D::BLUE,
                       D::PURPLE, D::WHITE,  D::BOM,     D::TORL,      D::SOLVE,   D::SWAPS,  D::LIGHTNING,
                       D::SHUFFLE, D::CLUSTER, D::WALL1, D::WALL2,     D::WALL3,   D::WALL4,  D::WALL5,
                       D::WALL6,  D::WALL7,  D::WALL8,   D::WALL9,     D::WALL10,  D::WALL11, D::WALL12,
                       D::WALL13, D::WALL14, D::WALL15};
    // The 31 legend characters fill row 0 (20) and the first 11 cells of row 1; nine dots pad row
    // 1 to 20 characters, and 11 empty rows bring the text to 13 lines.
    std::string first = legend.substr(0, 20), second = legend.substr(20) + std::string(9, '.');
    auto board = BoardFile::read(first + "\n" + second + "\n" + rows(11), "legend");
    ASSERT_EQ(board.size(), 13u);
    for (size_t i = 0; i < legend.size(); ++i) {
        // i / 20 and i % 20 turn a legend position into row and column: i = 25 is row 1, column 5.
        D got = board[i / 20][i % 20];
        EXPECT_EQ(got, kinds[i]) << legend[i];
        EXPECT_EQ(BoardFile::kindOf(legend[i]), kinds[i]);
        EXPECT_EQ(BoardFile::charOf(kinds[i]), legend[i]);
    }
    // BLACK and USED have no board character, so charOf gives an empty, false result for them.
    EXPECT_FALSE(BoardFile::charOf(D::BLACK));
    EXPECT_FALSE(BoardFile::charOf(D::USED));
}

TEST(BoardFileTest, TakesWindowsLineEndsAndAMissingLastLineEnd) {
    std::string crlf;
    // Every line ends in "\r\n" and holds RANDOM at column 10, so reading board[12][10] shows the
    // carriage return was dropped rather than counted as a 21st character.
    for (int i = 0; i < 13; ++i) crlf += "..........?.........\r\n";
    auto board = BoardFile::read(crlf, "crlf");
    EXPECT_EQ(board[12][10], D::RANDOM);
    std::string bare = rows(13);
    // Dropping the final newline leaves the 13th line unterminated; it must still count as a line.
    bare.pop_back();
    EXPECT_EQ(BoardFile::read(bare, "bare").size(), 13u);
}

// Messages give the file name, the 1-based line and, for a bad character, the 1-based column; a
// printable character is quoted, any other byte is shown in hex.
TEST(BoardFileTest, RefusesBadShapesAndCharactersNamingFileAndLine) {
    std::string withTab = rows(4) + "....\t...............\n" + rows(8);
    std::string lowerL = rows(2) + "......l.............\n" + rows(10);
    std::string black = rows(12) + "K...................\n";
    std::string shortLine = rows(6) + "...................\n" + rows(6);
    // A multi-byte sequence is reported at its first byte, column 11.
    std::string high = rows(9) + "..........\xC3\xA9........\n" + rows(3);
    // "" has 0 lines; a trailing extra "\n" makes an empty 14th line that is refused like a real
    // one; the last case puts a NUL byte inside a one-line text and expects a length error, so
    // each line's length is checked as it is read, before the line count.
    struct Case {
        std::string text, message;
    } cases[] = {
        {"", "b.txt: expected 13 lines, found 0"},
        {rows(12), "b.txt: expected 13 lines, found 12"},
        {rows(13) + "\n", "b.txt: line 14: a board has only 13 lines"},
        {rows(14), "b.txt: line 14: a board has only 13 lines"},
        {shortLine, "b.txt: line 7: expected 20 characters, found 19"},
        {rows(1) + rows(1, "....................." ) + rows(11), "b.txt: line 2: expected 20 characters, found 21"},
        {withTab, "b.txt: line 5, column 5: 0x09 is not a board character"},
        {lowerL, "b.txt: line 3, column 7: 'l' is not a board character"},
        {black, "b.txt: line 13, column 1: 'K' is not a board character"},
        {high, "b.txt: line 10, column 11: 0xC3 is not a board character"},
        {std::string(20, '.') + std::string(1, '\0') + "\n", "b.txt: line 1: expected 20 characters, found 21"},
    };
    for (auto& c : cases) {
        try {
            BoardFile::read(c.text, "b.txt");
            // Reaching this means read took a text it should refuse; the expected message names
            // the case.
            ADD_FAILURE() << "taken: " << c.message;
        } catch (const kx::BoardFormatException& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

}  // namespace
