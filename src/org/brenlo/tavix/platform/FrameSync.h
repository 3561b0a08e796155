#pragma once
// Holds a loop to a frame rate: sleeps in 1 ms steps until one frame period after the previous sync.
// A frame that ran late shortens the next wait by the lateness (at most one period, so a long stall
// does not turn into a burst of unpaced frames).
#include <cstdint>
#include <functional>
#include <memory>

namespace tavix {

class Clock;

class FrameSync {
public:
    FrameSync(std::shared_ptr<Clock> clock, std::function<void(int)> sleep);

    void sync(int fps);

private:
    std::shared_ptr<Clock> clock;
    std::function<void(int)> sleepMs;
    bool started = false;
    double lastSync = 0;
};

}  // namespace tavix
