// The clock the bounds on other processes are measured in: a process that waits counts every second, one
// that shares its processor with busy work counts only the share it gets.
#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"
#include "support/RunClock.h"

namespace {

using Clock = std::chrono::steady_clock;

// Keeps the calling process on one processor.
void pinTo(int cpu) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    ::sched_setaffinity(0, sizeof set, &set);
}

[[noreturn]] void spin() {
    volatile unsigned long turns = 0;
    for (;;) turns = turns + 1;
}

// Watches `pid` for about a second, looking often; answers the share of the wall-clock time the process had
// as its own.
double shareOver(pid_t pid) {
    const auto start = Clock::now();
    kxtest::RunClock own(pid);
    const auto end = start + std::chrono::seconds(1);
    while (Clock::now() < end) {
        own.seconds();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const double seconds = own.seconds();
    return seconds / std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(RunClock, AWaitingProcessCountsEverySecondAndOneOnASharedProcessorOnlyItsShare) {
    // The child and three busy neighbours on one processor: the child runs about a quarter of the time.
    int cpu = sched_getcpu();
    std::vector<pid_t> children;
    for (int i = 0; i < 4; ++i) children.push_back(kxtest::startChild([cpu]() -> int {
        pinTo(cpu);
        spin();
    }));
    const double shared = shareOver(children[0]);
    // A child that sleeps waits on nothing the machine could give it sooner.
    const pid_t sleeper = kxtest::startChild([] {
        ::sleep(60);
        return 0;
    });
    const double asleep = shareOver(sleeper);
    children.push_back(sleeper);
    for (pid_t child : children) {
        ::kill(child, SIGKILL);
        kxtest::waitChild(child);
    }
    EXPECT_GT(asleep, 0.9);
    EXPECT_LE(asleep, 1.0);
    EXPECT_LT(shared, 0.6) << "three busy neighbours on its processor leave the child about a quarter";
    EXPECT_GT(shared, 0.0);
}

TEST(RunClock, ABoundedWaitEndsAChildThatHangsAndTakesOneThatEnds) {
    const pid_t hangs = kxtest::startChild([] {
        ::sleep(60);
        return 0;
    });
    EXPECT_EQ(kxtest::waitChildFor(hangs, std::chrono::milliseconds(300)), kxtest::KILLED);
    const pid_t ends = kxtest::startChild([] { return 7; });
    EXPECT_EQ(kxtest::waitChildFor(ends, std::chrono::seconds(5)), 7);
}

}  // namespace
