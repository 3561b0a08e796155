#pragma once
// The text form of a level board: 13 lines of 20 characters, one character per cell, rows top first.
//   .  EMPTY         ?  RANDOM        L  LOCKS
//   O G Y B P W      the fixed colours ORANGE, GREEN, YELLOW, BLUE, PURPLE, WHITE
//   m BOM   t TORL   v SOLVE   w SWAPS   z LIGHTNING   s SHUFFLE   k CLUSTER
//   1-9 a-f          WALL1 to WALL15
// Lines end in "\n" (a "\r" before it is dropped); the last line may lack it.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "kx/data/enums/D.h"

namespace kx {

/// A board text that is not 13 lines of 20 legend characters; the message names the file and the line.
class BoardFormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BoardFile {
public:
    static constexpr int ROWS = 13;
    static constexpr int COLUMNS = 20;

    using Board = std::vector<std::vector<D>>;

    /// The board in `text`; `name` (usually the file's path) starts every error message.
    static Board read(std::string_view text, const std::string& name);

    /// `text` with its 13 rows replaced by `board`'s, every line ending kept as it was. Throws
    /// BoardFormatException, naming `name`, when `text` is not one board or a kind of `board` has no character.
    static std::string rewrite(std::string_view text, const Board& board, const std::string& name);

    /// The kind a legend character stands for, or none.
    static std::optional<D> kindOf(char c);
    /// The legend character of a kind, or none.
    static std::optional<char> charOf(D kind);
};

}  // namespace kx
