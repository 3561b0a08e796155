#pragma once
// Time as a process has it on a busy machine: the wall-clock time since the clock started, less the time the
// process's main thread stood ready to run while the machine ran other work. On an idle machine it is the
// wall-clock time, and a process that waits on something that never comes sees all of it; only the waits for
// a processor are left out. Bounds on how long a process may take are measured in it, so that they say the
// same on a machine that other work keeps busy.
#include <sys/types.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace kxtest {

class RunClock {
public:
    explicit RunClock(pid_t pid) : schedstat("/proc/" + std::to_string(pid) + "/schedstat"), started(Clock::now()) {
        firstWait = lastWait = readWait();
    }

    /// Seconds since the start, less the waits for a processor seen so far. Each call looks again, so call it
    /// often: the last look before the process ends is what counts of its waits.
    double seconds() {
        const long long wait = readWait();
        if (wait >= lastWait) lastWait = wait;
        const double wall = std::chrono::duration<double>(Clock::now() - started).count();
        return wall - double(lastWait - firstWait) / 1e9;
    }

private:
    using Clock = std::chrono::steady_clock;

    // The kernel's nanoseconds of waiting on a run queue; the last value read when the file is gone (the
    // process was reaped) or the kernel keeps no such count.
    long long readWait() const {
        std::FILE* in = std::fopen(schedstat.c_str(), "r");
        if (!in) return lastWait;
        unsigned long long ran = 0, waited = 0;
        const bool read = std::fscanf(in, "%llu %llu", &ran, &waited) == 2;
        std::fclose(in);
        return read ? static_cast<long long>(waited) : lastWait;
    }

    std::string schedstat;
    Clock::time_point started;
    long long firstWait = 0;
    long long lastWait = 0;
};

}  // namespace kxtest
