#include "kx/utils/StopWatch.h"

#include "kx/utils/WallTime.h"

namespace kx {

namespace {
int64_t now() { return WallTime::now(); }
}  // namespace

int64_t StopWatch::getElapsedTime() const { return (running ? now() : stopTime) - startTime; }

void StopWatch::start() {
    startTime = now();
    running = true;
}

void StopWatch::stop() {
    stopTime = now();
    running = false;
}

}  // namespace kx
