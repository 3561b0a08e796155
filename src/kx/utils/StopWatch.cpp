/*
 * Elapsed milliseconds on the default tavix clock; start sets the origin, pause and stop freeze
 * the reading, resume keeps the origin.
 */
#include "kx/utils/StopWatch.h"

#include "org/brenlo/tavix/util/Clock.h"

namespace kx {

namespace {
int64_t now() { return tavix::Clock::getDefault()->millis(); }
}  // namespace

int64_t StopWatch::getElapsedTime() const { return (running ? now() : stopTime) - startTime; }

void StopWatch::pause() {
    // Only a running watch records the time, so a second pause keeps the first pause's moment.
    if (running) stopTime = now();
    running = false;
}

void StopWatch::start() {
    startTime = now();
    running = true;
}

void StopWatch::stop() {
    stopTime = now();
    running = false;
}

}  // namespace kx
