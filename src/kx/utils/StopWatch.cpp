#include "kx/utils/StopWatch.h"

#include "org/brenlo/tavix/util/WallClock.h"

namespace kx {

namespace {
int64_t now() { return tavix::WallClock::getDefault()->epochMillis(); }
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
