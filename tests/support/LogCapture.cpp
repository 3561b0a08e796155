/*
 * Points the default log system's output at a string stream while the capture exists and turns
 * verbose logging on. The destructor puts back the old stream and verbosity, and lines() parses
 * whatever text was captured.
 */
#include "support/LogCapture.h"

#include <memory>

#include "org/brenlo/tavix/util/DefaultLogSystem.h"
#include "org/brenlo/tavix/util/Log.h"

namespace kxtest {

LogCapture::LogCapture() : savedOut(tavix::DefaultLogSystem::out), savedVerbose(tavix::Log::isVerbose()) {
    tavix::DefaultLogSystem::out = &captured;
    tavix::Log::setLogSystem(std::make_shared<tavix::DefaultLogSystem>());
    tavix::Log::setVerbose(true);
}

LogCapture::~LogCapture() {
    tavix::DefaultLogSystem::out = savedOut;
    tavix::Log::setVerbose(savedVerbose);
}

std::vector<std::string> LogCapture::lines() const {
    std::vector<std::string> result;
    std::istringstream in(captured.str());
    std::string line;
    while (std::getline(in, line)) {
        // A line counts only when a level marker with a space before it appears. The kept text
        // starts at the level, so the date before it drops off, and break keeps one entry per
        // line.
        for (const char* level : {" INFO:", " WARN:", " ERROR:", " DEBUG:"}) {
            size_t at = line.find(level);
            // Lines starting with a tab or "Caused by" are trace lines and are skipped.
            if (at != std::string::npos && !line.starts_with("\t") && !line.starts_with("Caused by")) {
                result.push_back(line.substr(at + 1));
                break;
            }
        }
    }
    return result;
}

}  // namespace kxtest
