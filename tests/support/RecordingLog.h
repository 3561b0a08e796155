#pragma once
// Installs a log sink that keeps every line ("WARN:" + message, "INFO:" + message, ...) for the test's
// lifetime, then puts the previous sink back.
#include <memory>
#include <string>
#include <vector>

#include "org/brenlo/tavix/util/Log.h"
#include "org/brenlo/tavix/util/LogSystem.h"

namespace kxtest {

class RecordingLog {
public:
    RecordingLog() : sink(std::make_shared<Sink>()), previous(tavix::Log::getLogSystem()) {
        tavix::Log::setLogSystem(sink);
    }
    ~RecordingLog() { tavix::Log::setLogSystem(previous); }
    RecordingLog(const RecordingLog&) = delete;
    RecordingLog& operator=(const RecordingLog&) = delete;

    const std::vector<std::string>& lines() const { return sink->lines; }
    /// Messages of the failures attached to warnings and errors, in order.
    const std::vector<std::string>& failures() const { return sink->failures; }

private:
    struct Sink : tavix::LogSystem {
        std::vector<std::string> lines;
        std::vector<std::string> failures;
        void debug(const std::string& m) override { lines.push_back("DEBUG:" + m); }
        void error(const std::string& m) override { lines.push_back("ERROR:" + m); }
        void error(const std::string& m, const std::exception& e) override {
            lines.push_back("ERROR:" + m);
            failures.push_back(e.what());
        }
        void error(const std::exception& e) override {
            lines.push_back(std::string("ERROR:") + e.what());
            failures.push_back(e.what());
        }
        void info(const std::string& m) override { lines.push_back("INFO:" + m); }
        void warn(const std::string& m) override { lines.push_back("WARN:" + m); }
        void warn(const std::string& m, const std::exception& e) override {
            lines.push_back("WARN:" + m);
            failures.push_back(e.what());
        }
    };
    std::shared_ptr<Sink> sink;
    std::shared_ptr<tavix::LogSystem> previous;
};

}  // namespace kxtest
