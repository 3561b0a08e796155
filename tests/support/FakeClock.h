#pragma once
// A clock that moves only when told: monotonic and wall time advance together.
#include <cstdint>
#include <memory>

#include "org/brenlo/tavix/util/Clock.h"
#include "org/brenlo/tavix/util/WallClock.h"

namespace kxtest {

class FakeClock : public tavix::Clock, public tavix::WallClock {
public:
    explicit FakeClock(int64_t start = 1000, int64_t epoch = 1'700'000'000'000) : now(start), epochOffset(epoch - start) {}

    int64_t millis() override { return now; }
    int64_t epochMillis() override { return now + epochOffset; }

    void advance(int64_t ms) { now += ms; }
    void set(int64_t ms) { now = ms; }

private:
    int64_t now;
    int64_t epochOffset;
};

/// Installs a fake clock as the process-wide monotonic and wall clock while in scope.
class ScopedFakeClock {
public:
    ScopedFakeClock() : clock(std::make_shared<FakeClock>()) {
        tavix::Clock::setDefault(clock);
        tavix::WallClock::setDefault(clock);
    }
    ~ScopedFakeClock() {
        tavix::Clock::setDefault(nullptr);
        tavix::WallClock::setDefault(nullptr);
    }
    FakeClock& operator*() const { return *clock; }
    FakeClock* operator->() const { return clock.get(); }
    std::shared_ptr<FakeClock> clock;
};

}  // namespace kxtest
