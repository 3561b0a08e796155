/*
 * Checks the default log system's line format, which stream each level goes to, how failures and
 * their causes are printed, and quiet mode. The fixture points the default system's out and err at
 * string streams and installs a new default system, so each test reads back exactly what was
 * written.
 */
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <sstream>
#include <vector>

#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/util/DefaultLogSystem.h"
#include "org/brenlo/tavix/util/Log.h"

namespace tavix {
namespace {

class LogOutput : public ::testing::Test {
protected:
    void SetUp() override {
        saved = DefaultLogSystem::out;
        savedErr = DefaultLogSystem::err;
        DefaultLogSystem::out = &captured;
        DefaultLogSystem::err = &capturedErr;
        Log::setLogSystem(std::make_shared<DefaultLogSystem>());
    }
    // The stream pointers are put back before the fixture, and with it the captured streams, is
    // destroyed, so nothing is left pointing at them; verbose is reset because one test turns it
    // off.
    void TearDown() override {
        DefaultLogSystem::out = saved;
        DefaultLogSystem::err = savedErr;
        Log::setVerbose(true);
    }
    std::ostringstream captured;
    std::ostringstream capturedErr;
    std::ostream* saved = nullptr;
    std::ostream* savedErr = nullptr;
};

TEST_F(LogOutput, LinesCarryTheDateTheLevelAndTheMessageWithNothingBetween) {
    Log::setVerbose(true);
    Log::info("hello");
    Log::warn("careful");
    Log::error("broken");
    Log::debug("detail");
    // A dated line is weekday, month, two-digit day, time, one token without spaces, four-digit
    // year, then a single space and the level joined to the message by a colon.
    std::regex line(R"(^[A-Z][a-z]{2} [A-Z][a-z]{2} \d{2} \d{2}:\d{2}:\d{2} \S+ \d{4} (INFO:hello|WARN:careful|ERROR:broken|DEBUG:detail)$)");
    std::istringstream in(captured.str() + capturedErr.str());
    std::string text;
    int count = 0;
    while (std::getline(in, text)) {
        EXPECT_TRUE(std::regex_match(text, line)) << text;
        ++count;
    }
    // Exactly four lines: with verbose on, debug is written too, and each message stays on its one
    // line.
    EXPECT_EQ(count, 4);
}

TEST_F(LogOutput, ErrorsAndTracesGoToTheErrorStreamTheRestToStandardOutput) {
    Log::setVerbose(true);
    Log::info("hello");
    Log::warn("careful", TavixException("warned cause"));
    Log::error("broken", TavixException("the failure"));
    const std::string out = captured.str(), err = capturedErr.str();
    EXPECT_NE(out.find(" INFO:hello"), std::string::npos);
    EXPECT_NE(out.find(" WARN:careful"), std::string::npos);
    EXPECT_EQ(out.find("ERROR"), std::string::npos) << out;
    // The warning's exception text goes to the error stream even though the warning line itself
    // goes to standard output.
    EXPECT_EQ(out.find("warned cause"), std::string::npos) << "traces are error output";
    EXPECT_NE(err.find(" ERROR:broken"), std::string::npos);
    EXPECT_NE(err.find(" ERROR:the failure"), std::string::npos);
    EXPECT_NE(err.find("warned cause"), std::string::npos);
    EXPECT_EQ(err.find("INFO"), std::string::npos);
}

// A failure's message is printed once: on its dated line, or, after a warning's own text, on the trace's
// indented line. The causes follow it either way.
TEST_F(LogOutput, AFailureIsPrintedOnceWithItsCauses) {
    const TavixException plain("no display");
    const TavixException caused("setup failed", std::make_exception_ptr(TavixException("the driver said no")));
    struct Case {
        const char* name;
        std::function<void()> log;
        std::vector<std::string> lines;  // the error stream's lines, the date left out
    };
    const std::vector<Case> cases = {
        {"error of a failure", [&] { Log::error(plain); }, {" ERROR:no display"}},
        {"error of a failure with a cause", [&] { Log::error(caused); },
         {" ERROR:setup failed", "Caused by: the driver said no"}},
        {"error with a message", [&] { Log::error("while starting", plain); },
         {" ERROR:while starting", " ERROR:no display"}},
        {"warning with a failure", [&] { Log::warn("careful", caused); },
         {"\tsetup failed", "Caused by: the driver said no"}},
    };
    for (const Case& c : cases) {
        // Cleared per case so each compares only its own lines.
        capturedErr.str("");
        c.log();
        std::vector<std::string> lines;
        std::istringstream in(capturedErr.str());
        for (std::string text; std::getline(in, text);) {
            // The date is the platform's text of fixed shape, up to the year.
            std::smatch dated;
            // Only dated lines are cut, keeping the space before the level; trace lines such as
            // the tab-indented and Caused by ones are kept whole.
            if (std::regex_match(text, dated, std::regex(R"(^\w{3} \w{3} \d{2} [\d:]{8} \S+ \d{4}( .*)$)"))) text = dated[1];
            lines.push_back(text);
        }
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

TEST_F(LogOutput, QuietModeDropsInfoAndDebugOnly) {
    Log::setVerbose(false);
    Log::info("dropped");
    Log::debug("dropped");
    Log::warn("kept");
    Log::error(TavixException("failure text"));
    std::string out = captured.str() + capturedErr.str();
    EXPECT_EQ(out.find("dropped"), std::string::npos);
    EXPECT_NE(out.find(" WARN:kept"), std::string::npos);
    EXPECT_NE(out.find(" ERROR:failure text"), std::string::npos);
}

}  // namespace
}  // namespace tavix
