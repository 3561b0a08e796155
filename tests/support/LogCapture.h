#pragma once
// Captures the log's lines while in scope; verbose logging is on meanwhile.
#include <sstream>
#include <string>
#include <vector>

namespace kxtest {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Each logged line as "LEVEL:message" (date removed); trace lines are left out.
    std::vector<std::string> lines() const;

private:
    std::ostringstream captured;
    std::ostream* savedOut;
    bool savedVerbose;
};

}  // namespace kxtest
