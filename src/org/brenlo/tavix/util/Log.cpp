/*
 * Forwards every log call to one replaceable sink. The two flags gate only info and debug, while
 * warn and error always pass. Once verbose logging is forced on, setVerbose can no longer turn it
 * off.
 */
#include "org/brenlo/tavix/util/Log.h"

#include <algorithm>
#include <cctype>

#include "org/brenlo/tavix/util/DefaultLogSystem.h"
#include "org/brenlo/tavix/util/SystemProperties.h"

namespace tavix {

// On by default, so info and debug print until setVerbose(false) is called.
bool Log::verbose = true;
bool Log::forcedVerbose = false;

// Function-local, so a log line from another file's static constructor finds the sink made.
std::shared_ptr<LogSystem>& Log::sink() {
    static std::shared_ptr<LogSystem> installed = std::make_shared<DefaultLogSystem>();
    return installed;
}

void Log::info(const std::string& message) {
    // Either flag lets the line through, so forcing keeps info output even if verbose is somehow
    // cleared.
    if (verbose || forcedVerbose) sink()->info(message);
}
void Log::debug(const std::string& message) {
    if (verbose || forcedVerbose) sink()->debug(message);
}
void Log::warn(const std::string& message) { sink()->warn(message); }
void Log::warn(const std::string& message, const std::exception& failure) { sink()->warn(message, failure); }
void Log::error(const std::string& message) { sink()->error(message); }
void Log::error(const std::string& message, const std::exception& failure) { sink()->error(message, failure); }
void Log::error(const std::exception& failure) { sink()->error(failure); }

void Log::setVerbose(bool on) {
    // A forced setting wins, so a call to turn verbose logging off is ignored once forcing is on.
    if (forcedVerbose) return;
    verbose = on;
}

void Log::setForcedVerboseOn() {
    forcedVerbose = true;
    verbose = true;
}

bool Log::isVerbose() { return verbose || forcedVerbose; }

void Log::setLogSystem(std::shared_ptr<LogSystem> sink) {
    // A null sink is ignored and the current one stays, so sink() never hands back null.
    if (sink) Log::sink() = std::move(sink);
}

std::shared_ptr<LogSystem> Log::getLogSystem() { return sink(); }

void Log::checkVerboseLogSetting() {
    auto value = SystemProperties::get(FORCE_VERBOSE_PROPERTY);
    if (!value) return;
    std::string v = *value;
    // The comparison ignores case, so "TRUE" or "True" also forces verbose logging; any other
    // value, or no property at all, leaves both flags as they are.
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return std::tolower(c); });
    if (v == "true") setForcedVerboseOn();
}

}  // namespace tavix
