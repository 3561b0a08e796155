#pragma once
// The numbers of the level being played: the play modes count into it, the heads-up display shows it,
// and postRender hands it to the progress rules when the level ends. One instance, reused per level.
#include <memory>

#include "kx/data/LevelDescriptor.h"
#include "kx/utils/StopWatch.h"

namespace kx {

class Statistics {
public:
    static Statistics& getInstance();

    void addScore(int points) { score += points; }
    void addSpecialsUsed() { specialsUsed += 1; }
    void initMovesLeft(int moves) {
        movesMax = moves;
        movesLeft = moves;
    }
    void initTilesLeft(int tiles) { tilesLeft = tiles; }
    void pauseWatch();
    /// Ends the level: stops the clock (keeping its whole seconds), hands the record to the progress
    /// rules, and marks the end as handled.
    void postRender(const LevelDescriptor& game, bool gameOver);
    /// Zeroes the numbers and clears postRender; a running clock is left alone.
    void reset();
    void resumeWatch();
    void setBiggestCascade(int length);
    /// One move made: movesUsed + 1, movesLeft + change.
    void setMovesLeft(int change) {
        movesUsed += 1;
        movesLeft += change;
    }
    /// Tiles broken; the tiles left never go below 0.
    void setTilesLeft(int broken);
    void startWatch();
    void stopWatch();

    /// The level's play clock; none when no clock runs.
    std::unique_ptr<StopWatch> stopWatch_;
    /// Whole seconds, set when the clock stops.
    double playTime = 0;
    int biggestCascade = 0;
    int specialsUsed = 0;
    /// The level's end has been handled.
    bool postRender_ = false;
    int score = 0;
    int tilesLeft = 0;
    int tilesBroken = 0;
    int movesLeft = 0;
    int movesUsed = 0;
    int movesMax = 0;
};

}  // namespace kx
