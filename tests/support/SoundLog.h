#pragma once
// Records the engine log's lines ("ERROR:text") while it lives, with verbose logging on.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "org/brenlo/tavix/util/Log.h"
#include "org/brenlo/tavix/util/LogSystem.h"

namespace kxtest {

class SoundLog {
public:
    SoundLog() : saved(tavix::Log::getLogSystem()), sink(std::make_shared<Sink>()) {
        tavix::Log::setLogSystem(sink);
        tavix::Log::setVerbose(true);
    }
    ~SoundLog() { tavix::Log::setLogSystem(saved); }

    const std::vector<std::string>& lines() const { return sink->lines; }
    bool has(const std::string& line) const {
        return std::find(sink->lines.begin(), sink->lines.end(), line) != sink->lines.end();
    }
    bool mentions(const std::string& text) const {
        return std::any_of(sink->lines.begin(), sink->lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

private:
    struct Sink : tavix::LogSystem {
        std::vector<std::string> lines;
        void debug(const std::string& m) override { lines.push_back("DEBUG:" + m); }
        void error(const std::string& m) override { lines.push_back("ERROR:" + m); }
        void error(const std::string& m, const std::exception& e) override {
            error(m);
            error(e);
        }
        void error(const std::exception& e) override { lines.push_back("ERROR:" + std::string(e.what())); }
        void info(const std::string& m) override { lines.push_back("INFO:" + m); }
        void warn(const std::string& m) override { lines.push_back("WARN:" + m); }
        void warn(const std::string& m, const std::exception& e) override {
            warn(m);
            error(e);
        }
    };
    std::shared_ptr<tavix::LogSystem> saved;
    std::shared_ptr<Sink> sink;
};

}  // namespace kxtest
