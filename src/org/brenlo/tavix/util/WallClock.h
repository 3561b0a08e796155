#pragma once
// The wall clock: milliseconds since the epoch, for dates and anything stored.
#include <cstdint>
#include <memory>

namespace tavix {

class WallClock {
public:
    virtual ~WallClock() = default;
    /// Milliseconds since 1970-01-01 UTC; may jump when the system time is set.
    virtual int64_t epochMillis() = 0;

    /// The process-wide wall clock: the system's unless a test installed another.
    static std::shared_ptr<WallClock> getDefault();
    /// Installs a wall clock for the whole process; null restores the system clock.
    static void setDefault(std::shared_ptr<WallClock> clock);
};

}  // namespace tavix
