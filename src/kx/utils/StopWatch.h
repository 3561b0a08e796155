#pragma once
// The play-time clock of a level, on the wall clock. pause() and resume() only mark it; the time
// spent paused still counts.
#include <cstdint>

namespace kx {

class StopWatch {
public:
    /// Milliseconds: while running, now - start; otherwise stop - start.
    int64_t getElapsedTime() const;
    /// getElapsedTime() in whole seconds, rounded toward zero.
    int64_t getElapsedTimeSecs() const { return getElapsedTime() / 1000; }
    void pause() { running = false; }
    void resume() { running = true; }
    void start();
    void stop();

    int64_t startTime = 0;
    int64_t stopTime = 0;
    bool running = false;
};

}  // namespace kx
