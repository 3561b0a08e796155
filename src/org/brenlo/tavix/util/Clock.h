#pragma once
// The monotonic millisecond clock behind frame deltas, animations and click timing.
#include <cstdint>
#include <memory>

namespace tavix {

class Clock {
public:
    virtual ~Clock() = default;
    /// Milliseconds from an arbitrary start; never goes back.
    virtual int64_t millis() = 0;

    /// The process-wide clock: the system's steady clock unless a test installed another.
    static std::shared_ptr<Clock> getDefault();
    /// Installs a clock for the whole process; null restores the system clock.
    static void setDefault(std::shared_ptr<Clock> clock);
};

}  // namespace tavix
