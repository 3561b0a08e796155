// The stop signals, each in a child process of its own: the handlers stay for the process's life, and a
// signal that is not taken in time ends the process.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "org/brenlo/tavix/platform/StopSignals.h"

namespace tavix {
namespace {

// A loop that has stopped reading requests: it only waits.
[[noreturn]] void hang() {
    for (;;) ::pause();
}

// A loop at work: it keeps its thread running for the time given, however little of it the machine lets it
// have.
void spinFor(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    volatile unsigned long turns = 0;
    while (std::chrono::steady_clock::now() < end) turns = turns + 1;
}

// A loop caught in a frame that never ends.
[[noreturn]] void spin() {
    volatile unsigned long turns = 0;
    for (;;) turns = turns + 1;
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

TEST(StopSignals, ALoopThatNoLongerRunsIsEndedAfterATick) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int signal : {SIGTERM, SIGINT}) {
        EXPECT_EXIT(
            {
                StopSignals::install();
                ::raise(signal);
                hang();
            },
            ::testing::ExitedWithCode(128 + signal), "did not close in time and ends at once")
            << "signal " << signal;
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
    for (const Case& c : {Case{"hangs", SIGINT, [] { hang(); }}, Case{"spins", SIGTERM, [] { spin(); }}}) {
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
