#pragma once
// The wall clock the game's play time is measured on: epoch milliseconds from the system clock, or
// from a source a test installs.
#include <cstdint>
#include <functional>

namespace kx {

class WallTime {
public:
    /// Milliseconds since 1970-01-01 UTC.
    static int64_t now();
    /// Installs a source for the whole process; an empty one restores the system clock.
    static void setSource(std::function<int64_t()> source);
};

}  // namespace kx
