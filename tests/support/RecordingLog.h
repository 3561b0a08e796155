#pragma once
// Installs a log sink that keeps every line ("WARN:" + message, "INFO:" + message, ...) for the test's
// lifetime, then puts the previous sink back. Fuzz targets use it keeping nothing, to silence the log.
#include <memory>
#include <string>
#include <vector>

#include "org/brenlo/tavix/util/Log.h"
#include "org/brenlo/tavix/util/LogSystem.h"

namespace kxtest {

class RecordingLog {
public:
    enum Keeping { KEEP_LINES, KEEP_NOTHING };

    explicit RecordingLog(Keeping keeping = KEEP_LINES)
        : sink(std::make_shared<Sink>(keeping == KEEP_LINES)), previous(tavix::Log::getLogSystem()) {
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
        explicit Sink(bool keep) : keep(keep) {}
        const bool keep;
        std::vector<std::string> lines;
        std::vector<std::string> failures;
        void line(const char* level, const std::string& m) {
            if (keep) lines.push_back(level + m);
        }
        void failure(const std::exception& e) {
            if (keep) failures.push_back(e.what());
        }
        void debug(const std::string& m) override { line("DEBUG:", m); }
        void error(const std::string& m) override { line("ERROR:", m); }
        void error(const std::string& m, const std::exception& e) override {
            line("ERROR:", m);
            failure(e);
        }
        void error(const std::exception& e) override {
            line("ERROR:", e.what());
            failure(e);
        }
        void info(const std::string& m) override { line("INFO:", m); }
        void warn(const std::string& m) override { line("WARN:", m); }
        void warn(const std::string& m, const std::exception& e) override {
            line("WARN:", m);
            failure(e);
        }
    };
    std::shared_ptr<Sink> sink;
    std::shared_ptr<tavix::LogSystem> previous;
};

}  // namespace kxtest
