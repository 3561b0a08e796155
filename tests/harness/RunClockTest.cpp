// The clock the bounds on other processes are measured in: a process that waits counts every second, one
// that shares its processor with busy work counts only the share it gets.
#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include <chrono>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"
#include "support/RunClock.h"

namespace {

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

// Whether `pid` stands asleep (state S in /proc/<pid>/stat).
bool asleep(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto name = line.rfind(')');
    return name != std::string::npos && name + 2 < line.size() && line[name + 2] == 'S';
}

// Watches `pid` for about a second, looking often; answers the share of the wall-clock time the process had
// as its own. Both are the clock's own, from one look to the last: a look this busy process makes late
// shortens neither.
double shareOver(pid_t pid) {
    kxtest::RunClock own(pid);
    while (own.wallSeconds() < 1.0) {
        own.seconds();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return own.seconds() / own.wallSeconds();
}

TEST(RunClock, AWaitingProcessCountsEverySecondAndOneOnASharedProcessorOnlyItsShare) {
    int word[2];
    ASSERT_EQ(::pipe(word), 0);
    // The child and three busy neighbours on one processor: the child runs about a quarter of the time.
    int cpu = sched_getcpu();
    std::vector<pid_t> children;
    for (int i = 0; i < 4; ++i) children.push_back(kxtest::startChild([cpu, &word]() -> int {
        ::close(word[0]);
        ::close(word[1]);
        pinTo(cpu);
        spin();
    }));
    const double shared = shareOver(children[0]);
    // A child that sleeps waits on nothing the machine could give it sooner. Before it gets to its sleep it
    // may wait for a processor, which the clock rightly leaves out: it is watched only once it sleeps. What
    // it does after the word on the pipe is the sleep itself, so the state S seen then is that sleep's.
    const pid_t sleeper = kxtest::startChild([&word] {
        ::close(word[0]);
        const char ready = 1;
        if (::write(word[1], &ready, 1) != 1) return 1;
        ::sleep(60);
        return 0;
    });
    ::close(word[1]);
    char ready = 0;
    const bool told = ::read(word[0], &ready, 1) == 1;
    ::close(word[0]);
    while (told && !asleep(sleeper)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const double slept = shareOver(sleeper);
    children.push_back(sleeper);
    for (pid_t child : children) {
        ::kill(child, SIGKILL);
        kxtest::waitChild(child);
    }
    ASSERT_TRUE(told) << "the sleeping child did not start";
    EXPECT_NEAR(slept, 1.0, 0.01) << "a sleeping child has every second as its own";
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
