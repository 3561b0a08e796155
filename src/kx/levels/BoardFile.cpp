/*
 * Converts between a board's text, one legend character per cell, and a grid of cell kinds. read
 * splits the text into lines, checks each one's length and characters through kindOf, and builds
 * the rows. rewrite first runs read on the old text as a check, then writes charOf's character for
 * each new cell over the old one in place, so everything but the cell characters, line endings
 * included, comes through unchanged. Each failure throws BoardFormatException with the given name
 * in front.
 */
#include "kx/levels/BoardFile.h"

#include <cstdio>
#include <utility>

namespace kx {

namespace {

// Each kind appears once, so charOf inverts kindOf; both scan these 31 pairs in order.
constexpr std::pair<char, D> LEGEND[] = {
    {'.', D::EMPTY},  {'?', D::RANDOM}, {'L', D::LOCKS},     {'O', D::ORANGE},  {'G', D::GREEN},
    {'Y', D::YELLOW}, {'B', D::BLUE},   {'P', D::PURPLE},    {'W', D::WHITE},   {'m', D::BOM},
    {'t', D::TORL},   {'v', D::SOLVE},  {'w', D::SWAPS},     {'z', D::LIGHTNING}, {'s', D::SHUFFLE},
    {'k', D::CLUSTER}, {'1', D::WALL1}, {'2', D::WALL2},     {'3', D::WALL3},   {'4', D::WALL4},
    {'5', D::WALL5},  {'6', D::WALL6},  {'7', D::WALL7},     {'8', D::WALL8},   {'9', D::WALL9},
    {'a', D::WALL10}, {'b', D::WALL11}, {'c', D::WALL12},    {'d', D::WALL13},  {'e', D::WALL14},
    {'f', D::WALL15},
};

// A character as it reads in a message: itself when printable, else its code.
std::string shown(char c) {
    // Widened through unsigned char so a byte such as 0xE9 prints as 0xE9 rather than as a
    // negative code; a tab prints as 0x09.
    auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7F) return std::string("'") + c + "'";
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", u);
    return buf;
}

}  // namespace

std::optional<D> BoardFile::kindOf(char c) {
    for (auto& [ch, kind] : LEGEND)
        if (ch == c) return kind;
    return std::nullopt;
}

std::optional<char> BoardFile::charOf(D kind) {
    for (auto& [ch, k] : LEGEND)
        if (k == kind) return ch;
    return std::nullopt;
}

BoardFile::Board BoardFile::read(std::string_view text, const std::string& name) {
    Board board;
    size_t at = 0;
    int line = 0;
    while (at < text.size()) {
        ++line;
        size_t end = text.find('\n', at);
        std::string_view row = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        at = end == std::string_view::npos ? text.size() : end + 1;
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        // The count is checked before the width, so a 14th line fails on the count whatever its
        // length. Empty text never enters the loop and fails after it with "found 0".
        if (line > ROWS)
            throw BoardFormatException(name + ": line " + std::to_string(line) + ": a board has only " +
                                       std::to_string(ROWS) + " lines");
        // Measured after the \r is dropped, so a line of 20 cells ending in \r\n passes; 19
        // characters give "expected 20 characters, found 19".
        if (row.size() != size_t(COLUMNS))
            throw BoardFormatException(name + ": line " + std::to_string(line) + ": expected " +
                                       std::to_string(COLUMNS) + " characters, found " + std::to_string(row.size()));
        std::vector<D> cells;
        cells.reserve(COLUMNS);
        for (size_t c = 0; c < row.size(); ++c) {
            auto kind = kindOf(row[c]);
            if (!kind)
                throw BoardFormatException(name + ": line " + std::to_string(line) + ", column " +
                                           std::to_string(c + 1) + ": " + shown(row[c]) +
                                           " is not a board character");
            cells.push_back(*kind);
        }
        board.push_back(std::move(cells));
    }
    if (board.size() != size_t(ROWS))
        throw BoardFormatException(name + ": expected " + std::to_string(ROWS) + " lines, found " +
                                   std::to_string(board.size()));
    return board;
}

std::string BoardFile::rewrite(std::string_view text, const Board& board, const std::string& name) {
    // The result is discarded: this only rejects text that is not one board, before anything is
    // written.
    read(text, name);
    if (board.size() != size_t(ROWS))
        throw BoardFormatException(name + ": the new board has " + std::to_string(board.size()) + " rows");
    std::string out(text);
    size_t at = 0;
    for (size_t r = 0; r < board.size(); ++r) {
        if (board[r].size() != size_t(COLUMNS))
            throw BoardFormatException(name + ": row " + std::to_string(r + 1) + " of the new board has " +
                                       std::to_string(board[r].size()) + " cells");
        // read() has checked that every row starts a line and holds exactly COLUMNS characters.
        for (size_t c = 0; c < board[r].size(); ++c) {
            auto ch = charOf(board[r][c]);
            if (!ch)
                throw BoardFormatException(name + ": " + board[r][c].name() + " at row " + std::to_string(r + 1) +
                                           ", column " + std::to_string(c + 1) + " has no board character");
            out[at + c] = *ch;
        }
        // The newline found is the one after this row, past any \r, which stays in place; on a
        // last line without one, at moves to the end.
        size_t end = out.find('\n', at);
        at = end == std::string::npos ? out.size() : end + 1;
    }
    return out;
}

}  // namespace kx
