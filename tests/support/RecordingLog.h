#pragma once
// Installs a log sink that keeps every line while it lives, then puts the previous sink and verbosity back.
// Lines read as the default sink prints them, without the date: "INFO:" + message, "WARN:" + message,
// "ERROR:" + message; an error with a failure adds "ERROR:" + its message, as the default sink does. The
// messages of failures attached to warnings and errors are kept apart as well. Fuzz targets use it keeping
// nothing, to silence the log.
#include <algorithm>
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
        : sink(std::make_shared<Sink>(keeping == KEEP_LINES)),
          previous(tavix::Log::getLogSystem()),
          wasVerbose(tavix::Log::isVerbose()) {
        tavix::Log::setLogSystem(sink);
        tavix::Log::setVerbose(true);
    }
    ~RecordingLog() {
        tavix::Log::setLogSystem(previous);
        tavix::Log::setVerbose(wasVerbose);
    }
    RecordingLog(const RecordingLog&) = delete;
    RecordingLog& operator=(const RecordingLog&) = delete;

    const std::vector<std::string>& lines() const { return sink->lines; }
    /// Messages of the failures attached to warnings and errors, in order.
    const std::vector<std::string>& failures() const { return sink->failures; }
    /// Whether this exact line was logged.
    bool has(const std::string& line) const {
        return std::find(sink->lines.begin(), sink->lines.end(), line) != sink->lines.end();
    }
    /// Whether some line holds the text.
    bool mentions(const std::string& text) const {
        return std::any_of(sink->lines.begin(), sink->lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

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
            error(e);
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
    bool wasVerbose;
};

}  // namespace kxtest
