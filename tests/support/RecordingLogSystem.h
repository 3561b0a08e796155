/*
 * A test makes a ScopedLogRecorder: its constructor saves the current sink and verbosity, then
 * swaps in a shared RecordingLogSystem with verbose logging on. Its destructor restores the saved
 * pair, so nested recorders must end in reverse order of creation. lines() gives every call in the
 * order it arrived.
 */
#pragma once
// Records log calls as "LEVEL:message" lines; installed for one test and removed again on destruction.
#include <memory>
#include <string>
#include <vector>

#include "org/brenlo/tavix/util/Log.h"
#include "org/brenlo/tavix/util/LogSystem.h"

namespace kxtest {

class RecordingLogSystem : public tavix::LogSystem {
public:
    std::vector<std::string> lines;

    void debug(const std::string& message) override { lines.push_back("DEBUG:" + message); }
    void error(const std::string& message) override { lines.push_back("ERROR:" + message); }
    // Writes two ERROR lines, the message and then the failure's text: error("load", a failure
    // saying "missing") gives "ERROR:load" and then "ERROR:missing".
    void error(const std::string& message, const std::exception& failure) override {
        error(message);
        error(failure);
    }
    void error(const std::exception& failure) override { lines.push_back("ERROR:" + std::string(failure.what())); }
    void info(const std::string& message) override { lines.push_back("INFO:" + message); }
    void warn(const std::string& message) override { lines.push_back("WARN:" + message); }
    // Unlike error, the failure's text goes on a separate TRACE line, not a second WARN line.
    void warn(const std::string& message, const std::exception& failure) override {
        warn(message);
        lines.push_back("TRACE:" + std::string(failure.what()));
    }
};

/// Installs a RecordingLogSystem with verbose logging on, and puts the previous sink back when it goes.
class ScopedLogRecorder {
public:
    // The saved sink and verbosity are read in the initializer list, before the body installs the
    // recorder.
    ScopedLogRecorder() : previous(tavix::Log::getLogSystem()), wasVerbose(tavix::Log::isVerbose()) {
        tavix::Log::setLogSystem(recorder);
        tavix::Log::setVerbose(true);
    }
    ~ScopedLogRecorder() {
        tavix::Log::setLogSystem(previous);
        tavix::Log::setVerbose(wasVerbose);
    }
    ScopedLogRecorder(const ScopedLogRecorder&) = delete;
    ScopedLogRecorder& operator=(const ScopedLogRecorder&) = delete;

    const std::vector<std::string>& lines() const { return recorder->lines; }

private:
    std::shared_ptr<RecordingLogSystem> recorder = std::make_shared<RecordingLogSystem>();
    std::shared_ptr<tavix::LogSystem> previous;
    bool wasVerbose;
};

}  // namespace kxtest
