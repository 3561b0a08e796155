/*
 * Holds one process-wide record of the current level and registers it with tavix::ProcessDefaults.
 * The registered function snapshots the record's numbers and clock pointer, a restore closure
 * writes them back, and a check closure compares them. The clock methods tolerate a missing clock:
 * startWatch replaces it, and stopWatch turns it into playTime and drops it. postRender stops the
 * clock before syncing the profiles and marking the level handled.
 */
#include "kx/data/Statistics.h"

#include "kx/data/Config.h"
#include "org/brenlo/tavix/util/ProcessDefaults.h"

namespace kx {

Statistics& Statistics::getInstance() {
    static Statistics instance;
    return instance;
}

namespace {

// The record's numbers and which clock it holds, as a process default: a test that plays a level leaves the
// next one the record it found.
struct Record {
    double playTime;
    int biggestCascade, specialsUsed;
    bool postRender;
    int score, tilesLeft, tilesBroken, movesLeft, movesUsed, movesMax;
    // Compared by address only, so the clock's running state is not part of the record.
    const StopWatch* watch;
    bool operator==(const Record&) const = default;
};

Record recordOf(const Statistics& s) {
    return {s.playTime,   s.biggestCascade, s.specialsUsed, s.postRender_, s.score,
            s.tilesLeft,  s.tilesBroken,    s.movesLeft,    s.movesUsed,   s.movesMax,
            s.stopWatch_.get()};
}

// The lambda runs once to initialize this constant; its only effect is the registration.
const bool defaultsListed = [] {
    tavix::ProcessDefaults::add([] {
        Record saved = recordOf(Statistics::getInstance());
        return tavix::ProcessDefaults::Saved{"Statistics",
                                             [saved] {
                                                 Statistics& s = Statistics::getInstance();
                                                 s.playTime = saved.playTime;
                                                 s.biggestCascade = saved.biggestCascade;
                                                 s.specialsUsed = saved.specialsUsed;
                                                 s.postRender_ = saved.postRender;
                                                 s.score = saved.score;
                                                 s.tilesLeft = saved.tilesLeft;
                                                 s.tilesBroken = saved.tilesBroken;
                                                 s.movesLeft = saved.movesLeft;
                                                 s.movesUsed = saved.movesUsed;
                                                 s.movesMax = saved.movesMax;
                                                 // A clock given up since is gone: only its absence comes back.
                                                 if (!saved.watch) s.stopWatch_.reset();
                                             },
                                             [saved] { return recordOf(Statistics::getInstance()) == saved; }};
    });
    return true;
}();

}  // namespace

void Statistics::pauseWatch() {
    if (stopWatch_) stopWatch_->pause();
}

void Statistics::resumeWatch() {
    if (stopWatch_) stopWatch_->resume();
}

void Statistics::startWatch() {
    // Any clock already present is discarded with its elapsed time; the new one starts from zero.
    stopWatch_ = std::make_unique<StopWatch>();
    stopWatch_->start();
}

void Statistics::stopWatch() {
    if (!stopWatch_) return;
    stopWatch_->stop();
    // Read before the clock is dropped. After the reset, pause, resume and a second stopWatch do
    // nothing, and playTime keeps this value.
    playTime = double(stopWatch_->getElapsedTimeSecs());
    stopWatch_.reset();
}

void Statistics::reset() {
    playTime = 0;
    biggestCascade = 0;
    specialsUsed = 0;
    score = 0;
    tilesLeft = 0;
    tilesBroken = 0;
    movesLeft = 0;
    movesUsed = 0;
    movesMax = 0;
    postRender_ = false;
}

void Statistics::setBiggestCascade(int length) {
    // Keeps the longest cascade of the level; only reset lowers it.
    if (length > biggestCascade) biggestCascade = length;
}

// With 3 tiles left and 5 broken, tilesLeft becomes 0 while tilesBroken still grows by 5.
void Statistics::setTilesLeft(int broken) {
    tilesLeft -= broken;
    if (tilesLeft < 0) tilesLeft = 0;
    tilesBroken += broken;
}

void Statistics::postRender(const LevelDescriptor& game, bool gameOver) {
    // Stopping first means playTime already holds this level's seconds when the profiles are
    // synced.
    stopWatch();
    // Before loadOptions there are no profiles; the clock still stops and the end is still marked.
    if (Config::profiles) Config::profiles->syncStatsLevel(game, false, gameOver);
    // No platform request to reclaim memory exists here; nothing to ask for.
    postRender_ = true;
}

}  // namespace kx
