// The stop signals, each in a child process of its own: the handlers stay for the process's life, and a
// signal that is not taken in time ends the process.
#include <gtest/gtest.h>

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "org/brenlo/tavix/platform/StopSignals.h"
#include "support/ChildProcess.h"
#include "support/RunClock.h"

namespace tavix {
namespace {

// A loop that has stopped reading requests: it only waits.
[[noreturn]] void hang() {
    for (;;) ::pause();
}

long long threadRunningNs() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// A loop at work: its thread runs for the time given of its own running time, the time the watch counts,
// however long a machine busy with other work makes that take.
void spinFor(int ms) {
    const long long end = threadRunningNs() + ms * 1000000LL;
    volatile unsigned long turns = 0;
    while (threadRunningNs() < end) turns = turns + 1;
}

// A loop caught in a frame that never ends.
[[noreturn]] void spin() {
    volatile unsigned long turns = 0;
    for (;;) turns = turns + 1;
}

// A thread beside the loop's that ends the process with KILLED once the process has had four ticks of its own
// time (RunClock), so that a watch that never cuts fails the case instead of holding up the run. With
// `working` it also runs 10 ms in every 50, as a sound thread does.
void boundBeside(bool working) {
    std::thread([working] {
        kxtest::RunClock own(::getpid());
        while (!own.past(StopSignals::TICK_MS * 4 / 1000.0)) {
            if (working) spinFor(10);
            std::this_thread::sleep_for(std::chrono::milliseconds(working ? 40 : 20));
        }
        std::_Exit(kxtest::KILLED);
    }).detach();
}

TEST(StopSignals, ASignalAsksToCloseOnceAndTheRequestIsTaken) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int signal : {SIGTERM, SIGINT}) {
        EXPECT_EXIT(
            {
                StopSignals::install();
                const bool before = StopSignals::takeRequest();
                ::raise(signal);
                const bool first = StopSignals::takeRequest();
                const bool again = StopSignals::takeRequest();
                std::_Exit(!before && first && !again ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << "signal " << signal;
    }
}

// Only the loop's thread counts: other threads of the game that run on (sound's) do not keep a stopped loop
// alive.
TEST(StopSignals, ALoopThatNoLongerRunsIsEndedAfterATick) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        int signal;
        bool otherThreadRuns;
    };
    for (const Case& c : {Case{SIGTERM, false}, Case{SIGINT, false}, Case{SIGTERM, true}}) {
        EXPECT_EXIT(
            {
                StopSignals::install();
                if (c.otherThreadRuns) boundBeside(true);
                ::raise(c.signal);
                hang();
            },
            ::testing::ExitedWithCode(128 + c.signal), "did not close in time and ends at once")
            << "signal " << c.signal << (c.otherThreadRuns ? ", another thread running" : "");
    }
}

// Frames and a tear-down that take several ticks each, as on a machine busy with other work or under the
// sanitizers, still close the game its own way; closed() ends the watch, so the process's own exit (the
// sanitizers' leak check, which waits on a thread of its own) is not cut however long it takes.
TEST(StopSignals, ALoopThatKeepsRunningClosesItsOwnWayHoweverSlowItsFrames) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            StopSignals::install();
            ::raise(SIGTERM);
            spinFor(StopSignals::TICK_MS * 5 / 2);
            if (!StopSignals::takeRequest()) std::_Exit(1);
            spinFor(StopSignals::TICK_MS * 5 / 2);
            StopSignals::closed();
            ::usleep(useconds_t(StopSignals::TICK_MS) * 2000);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// A spinning loop takes BUSY_MS of its own running time to be cut, several times that on a busy machine: one
// case a test.
TEST(StopSignals, ALoopThatRunsOnButNeverReadsTheRequestIsCut) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            StopSignals::install();
            ::raise(SIGTERM);
            spin();
        },
        ::testing::ExitedWithCode(128 + SIGTERM), "did not close in time and ends at once");
}

TEST(StopSignals, ACloseThatHangsOrSpinsIsCut) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        int signal;
        void (*then)();
    };
    // Each tick counts from the last one, not from the signal: a close that ran a while and then stopped is cut.
    auto runsThenHangs = [] {
        spinFor(StopSignals::TICK_MS * 4 / 3);
        boundBeside(false);
        hang();
    };
    for (const Case& c : {Case{"hangs", SIGINT, [] { hang(); }}, Case{"spins", SIGTERM, [] { spin(); }},
                          Case{"runs a while, then hangs", SIGTERM, runsThenHangs}}) {
        EXPECT_EXIT(
            {
                StopSignals::install();
                ::raise(c.signal);
                if (!StopSignals::takeRequest()) std::_Exit(1);
                c.then();
            },
            ::testing::ExitedWithCode(128 + c.signal), "did not close in time and ends at once")
            << "a close that " << c.what;
    }
}

TEST(StopSignals, ASecondSignalEndsTheProcessAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        int first, second;
        const char* said;
    };
    for (const Case& c : {Case{SIGTERM, SIGTERM, "SIGTERM came again"}, Case{SIGTERM, SIGINT, "SIGINT came again"},
                          Case{SIGINT, SIGINT, "SIGINT came again"}}) {
        EXPECT_EXIT(
            {
                StopSignals::install();
                ::raise(c.first);
                ::raise(c.second);
                hang();
            },
            ::testing::ExitedWithCode(128 + c.second), c.said)
            << c.first << " then " << c.second;
    }
}

}  // namespace
}  // namespace tavix
