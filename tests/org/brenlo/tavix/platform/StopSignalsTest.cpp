// The stop signals, each in a child process of its own: the handlers stay for the process's life, and a
// signal that is not taken in time ends the process.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdlib>

#include "org/brenlo/tavix/platform/StopSignals.h"

namespace tavix {
namespace {

// A loop that has stopped reading requests: it only waits.
[[noreturn]] void hang() {
    for (;;) ::pause();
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

TEST(StopSignals, ALoopThatNoLongerRunsIsEndedAfterTheGraceTime) {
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

TEST(StopSignals, ATakenRequestGivesTheCloseMoreTimeButStillCutsOneThatHangs) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A tear-down slower than the grace time, as on a loaded machine, ends with its own status.
    EXPECT_EXIT(
        {
            StopSignals::install();
            ::raise(SIGTERM);
            if (!StopSignals::takeRequest()) std::_Exit(1);
            ::usleep(useconds_t(StopSignals::GRACE_MS + 500) * 1000);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            StopSignals::install();
            ::raise(SIGINT);
            if (!StopSignals::takeRequest()) std::_Exit(1);
            hang();
        },
        ::testing::ExitedWithCode(128 + SIGINT), "did not close in time and ends at once");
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
