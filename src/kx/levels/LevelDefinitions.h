#pragma once
// The 210 levels: for each board mode (match-three, endurance, puzzle) and each of the seven zones, ten levels
// numbered 10z to 10z + 9. Levels 10z to 10z + 8 are board levels of their mode, 10z + 9 is the zone's jigsaw.
// Every field but the boards follows from rule tables here; the boards are text files among the packed
// resources, read when a definition is asked for.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kx/levels/LevelDefinition.h"

namespace kx {

class LevelDefinitions {
public:
    /// Gives the text of a board file by its resource path.
    using BoardSource = std::function<std::string(const std::string& path)>;

    /// Where a key points: a mode (MATCH3, ENDUR or PUZZLE), a zone (ZONE0 to ZONE6) and a level number.
    struct Entry {
        D mode = D::NULL_;
        D zone = D::NULL_;
        int number = 0;
    };

    static constexpr int ZONES = 7;
    static constexpr int LEVELS_PER_ZONE = 10;

    explicit LevelDefinitions(BoardSource boards);

    /// The registry over the packed board files.
    static const LevelDefinitions& getInstance();

    /// "kx.games.<mode>.levels.<zone>.Level<number>", the mode and zone in lower case.
    static std::string key(D mode, D zone, int number);
    /// The board file's resource path, "kx/levels/<mode>/<zone>/Level<number>.txt".
    static std::string boardPath(D mode, D zone, int number);
    /// The three board modes in key order.
    static const std::vector<D>& modes();

    /// Every key with its mode, zone and number: 210 of them.
    const std::map<std::string, Entry>& entries() const { return entries_; }

    /// The definition under `key`, or none for a key outside the registry. A board file that is missing or
    /// not a board throws (BoardFormatException, or whatever the board source throws).
    std::optional<LevelDefinition> find(const std::string& key) const;

private:
    LevelDefinition define(const Entry& e) const;

    BoardSource boards_;
    std::map<std::string, Entry> entries_;
};

}  // namespace kx
