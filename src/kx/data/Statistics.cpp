#include "kx/data/Statistics.h"

#include "kx/data/Config.h"

namespace kx {

Statistics& Statistics::getInstance() {
    static Statistics instance;
    return instance;
}

void Statistics::pauseWatch() {
    if (stopWatch_) stopWatch_->pause();
}

void Statistics::resumeWatch() {
    if (stopWatch_) stopWatch_->resume();
}

void Statistics::startWatch() {
    stopWatch_ = std::make_unique<StopWatch>();
    stopWatch_->start();
}

void Statistics::stopWatch() {
    if (!stopWatch_) return;
    stopWatch_->stop();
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
    if (length > biggestCascade) biggestCascade = length;
}

void Statistics::setTilesLeft(int broken) {
    tilesLeft -= broken;
    if (tilesLeft < 0) tilesLeft = 0;
    tilesBroken += broken;
}

void Statistics::postRender(const LevelDescriptor& game, bool gameOver) {
    stopWatch();
    if (Config::profiles) Config::profiles->syncStatsLevel(game, false, gameOver);
    // No platform request to reclaim memory exists here; nothing to ask for.
    postRender_ = true;
}

}  // namespace kx
