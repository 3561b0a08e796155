/*
 * A function-local shared_ptr holds the process clock, created as the steady clock on first use;
 * getDefault hands out copies of it and setDefault replaces it.
 */
#include "org/brenlo/tavix/util/Clock.h"

#include <chrono>

namespace tavix {

namespace {
class SteadyClock : public Clock {
public:
    int64_t millis() override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

std::shared_ptr<Clock>& installed() {
    static std::shared_ptr<Clock> clock = std::make_shared<SteadyClock>();
    return clock;
}
}  // namespace

// Callers that hold the returned pointer keep that clock after a later setDefault.
std::shared_ptr<Clock> Clock::getDefault() { return installed(); }

void Clock::setDefault(std::shared_ptr<Clock> clock) {
    // Null installs a fresh steady clock.
    installed() = clock ? std::move(clock) : std::make_shared<SteadyClock>();
}

}  // namespace tavix
