/*
 * Paces each sync call by the injected clock, sleeping through the injected function until one
 * period after the last sync.
 */
#include "org/brenlo/tavix/platform/FrameSync.h"

#include <algorithm>

#include "org/brenlo/tavix/util/Clock.h"

namespace tavix {

FrameSync::FrameSync(std::shared_ptr<Clock> clock, std::function<void(int)> sleep)
    : clock(std::move(clock)), sleepMs(std::move(sleep)) {}

void FrameSync::sync(int fps) {
    if (fps <= 0) return;
    double period = 1000.0 / fps;
    double now = static_cast<double>(clock->millis());
    // The first call only records the time and does not wait.
    if (!started) {
        started = true;
        lastSync = now;
        return;
    }
    double target = lastSync + period;
    while (now < target) {
        sleepMs(1);
        now = static_cast<double>(clock->millis());
    }
    // At 50 fps the period is 20 ms: with target 120 and now 150, late is 20, so lastSync becomes
    // 130 and the next target is 150.
    double late = std::min(now - target, period);
    lastSync = now - late;
}

}  // namespace tavix
