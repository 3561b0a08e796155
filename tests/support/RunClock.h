#pragma once
// Time as a process has it on a busy machine: the wall-clock time since the clock started, less the stretches
// in which a thread of the process stood ready to run while the machine ran other work. On an idle machine it
// is the wall-clock time, and a process that waits on something that never comes sees all of it; only the
// waits for a processor are left out. Bounds on how long a process may take are measured in it, so that they
// say the same on a machine that other work keeps busy.
//
// Each look takes, of the wall-clock time since the last look, the longest wait of any one thread: the
// process is held up by the thread it waits for, and the threads' waits overlap, so they are not added up.
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

namespace kxtest {

class RunClock {
public:
    explicit RunClock(pid_t pid)
        : tasks("/proc/" + std::to_string(pid) + "/task"), started(Clock::now()), last(started) {
        look();
    }

    /// Seconds since the start, less the waits for a processor seen so far. Each call looks again, so call it
    /// often: between looks only the longest wait of one thread is left out.
    double seconds() {
        look();
        return own;
    }

    /// Whether `bound` seconds of the process's own time have passed; or ten times as many of the wall
    /// clock's, for a process held up without end by a thread that keeps waiting for a processor.
    bool past(double bound) { return seconds() > bound || std::chrono::duration<double>(last - started).count() > 10 * bound; }

private:
    using Clock = std::chrono::steady_clock;

    void look() {
        const auto now = Clock::now();
        const double wall = std::chrono::duration<double>(now - last).count();
        last = now;
        double held = 0;
        std::error_code ec;
        for (const auto& task : std::filesystem::directory_iterator(tasks, ec)) {
            const long long waited = readWait(task.path() / "schedstat");
            if (waited < 0) continue;
            auto [seen, first] = waits.try_emplace(task.path().filename().string(), waited);
            if (!first) {
                held = std::max(held, double(waited - seen->second) / 1e9);
                seen->second = waited;
            }
        }
        own += wall - std::min(held, wall);
    }

    // The kernel's nanoseconds of the thread's waiting on a run queue; -1 when there is no such count.
    static long long readWait(const std::filesystem::path& schedstat) {
        std::FILE* in = std::fopen(schedstat.c_str(), "r");
        if (!in) return -1;
        unsigned long long ran = 0, waited = 0;
        const bool read = std::fscanf(in, "%llu %llu", &ran, &waited) == 2;
        std::fclose(in);
        return read ? static_cast<long long>(waited) : -1;
    }

    std::filesystem::path tasks;
    Clock::time_point started;
    Clock::time_point last;
    std::map<std::string, long long> waits;  // by thread id, as last read
    double own = 0;
};

}  // namespace kxtest
