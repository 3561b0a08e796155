#pragma once
// Time as a process has it on a busy machine: the wall-clock time since the clock started, less the stretches
// in which a thread of the process stood ready to run while the machine ran other work. On an idle machine it
// is the wall-clock time, and a process that waits on something that never comes sees all of it; only the
// waits for a processor are left out. Bounds on how long a process may take are measured in it, so that they
// say the same on a machine that other work keeps busy.
//
// Each look takes, of the wall-clock time since the last look, the longest wait of any one thread: the
// process is held up by the thread it waits for, and the threads' waits overlap, so they are not added up.
// Processes it waits on (a game on its X server) are watched with it: their waits hold it up as well.
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace kxtest {

class RunClock {
public:
    explicit RunClock(pid_t pid, std::vector<pid_t> waitsOn = {}) : started(Clock::now()), last(started) {
        waitsOn.insert(waitsOn.begin(), pid);
        for (pid_t watched : waitsOn)
            if (watched > 0) tasks.push_back("/proc/" + std::to_string(watched) + "/task");
        look();
    }

    /// Seconds since the start, less the waits for a processor seen so far. Each call looks again, so call it
    /// often: between looks only the longest wait of one thread is left out.
    double seconds() {
        look();
        return own;
    }

    /// Wall-clock seconds from the start to the last look.
    double wallSeconds() const { return std::chrono::duration<double>(last - started).count(); }

    /// Whether `bound` seconds of the process's own time have passed; or ten times as many of the wall
    /// clock's, for a process held up without end by a thread that keeps waiting for a processor.
    bool past(double bound) {
        return seconds() > bound || wallSeconds() > 10 * bound;
    }

private:
    using Clock = std::chrono::steady_clock;

    void look() {
        const auto now = Clock::now();
        const double wall = std::chrono::duration<double>(now - last).count();
        last = now;
        double held = 0;
        for (const auto& process : tasks) {
            std::error_code ec;
            for (const auto& task : std::filesystem::directory_iterator(process, ec)) {
                const long long waited = readWait(task.path() / "schedstat");
                if (waited < 0) continue;
                auto [seen, first] = waits.try_emplace(task.path().string(), waited);
                if (!first) {
                    held = std::max(held, double(waited - seen->second) / 1e9);
                    seen->second = waited;
                }
            }
        }
        // The kernel adds a wait when the thread gets to run, often after the look it belongs to: what does
        // not fit in this stretch is left out of the next ones.
        pending += held;
        const double out = std::min(pending, wall);
        pending -= out;
        own += wall - out;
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

    std::vector<std::filesystem::path> tasks;  // of each process watched
    Clock::time_point started;
    Clock::time_point last;
    std::map<std::string, long long> waits;  // by thread, as last read
    double own = 0;
    double pending = 0;  // waits seen but not yet left out
};

}  // namespace kxtest
