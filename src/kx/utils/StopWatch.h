#pragma once
// The play-time clock of a level, on the steady clock, so that setting the system time changes no play
// time. pause() and resume() only mark it: the time spent paused still counts once it runs again.
#include <cstdint>

namespace kx {

class StopWatch {
public:
    /// Milliseconds: while running, now - start; when paused or stopped, the time it was paused or stopped.
    int64_t getElapsedTime() const;
    /// getElapsedTime() in whole seconds, rounded toward zero.
    int64_t getElapsedTimeSecs() const { return getElapsedTime() / 1000; }
    /// Marks the watch as not running; its elapsed time holds at the moment of pausing.
    void pause();
    void resume() { running = true; }
    void start();
    void stop();

    int64_t startTime = 0;
    /// When it was stopped or, while paused, when it was paused.
    int64_t stopTime = 0;
    bool running = false;
};

}  // namespace kx
