/*
 * Holds the process-wide wall clock in a function-local shared pointer that starts as the system
 * clock. getDefault hands out shared ownership, so a caller's clock stays alive even after
 * setDefault installs another.
 */
#include "org/brenlo/tavix/util/WallClock.h"

#include <chrono>

namespace tavix {

namespace {
class SystemWallClock : public WallClock {
public:
    int64_t epochMillis() override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
};

std::shared_ptr<WallClock>& installed() {
    static std::shared_ptr<WallClock> clock = std::make_shared<SystemWallClock>();
    return clock;
}
}  // namespace

std::shared_ptr<WallClock> WallClock::getDefault() { return installed(); }

void WallClock::setDefault(std::shared_ptr<WallClock> clock) {
    // Null installs a fresh system clock, so getDefault never returns null.
    installed() = clock ? std::move(clock) : std::make_shared<SystemWallClock>();
}

}  // namespace tavix
