#include "org/brenlo/tavix/util/Log.h"

#include <algorithm>
#include <cctype>

#include "org/brenlo/tavix/util/DefaultLogSystem.h"
#include "org/brenlo/tavix/util/SystemProperties.h"

namespace tavix {

bool Log::verbose = true;
bool Log::forcedVerbose = false;
std::shared_ptr<LogSystem> Log::logSystem = std::make_shared<DefaultLogSystem>();

void Log::info(const std::string& message) {
    if (verbose || forcedVerbose) logSystem->info(message);
}
void Log::debug(const std::string& message) {
    if (verbose || forcedVerbose) logSystem->debug(message);
}
void Log::warn(const std::string& message) { logSystem->warn(message); }
void Log::warn(const std::string& message, const std::exception& failure) { logSystem->warn(message, failure); }
void Log::error(const std::string& message) { logSystem->error(message); }
void Log::error(const std::string& message, const std::exception& failure) { logSystem->error(message, failure); }
void Log::error(const std::exception& failure) { logSystem->error(failure); }

void Log::setVerbose(bool on) {
    if (forcedVerbose) return;
    verbose = on;
}

void Log::setForcedVerboseOn() {
    forcedVerbose = true;
    verbose = true;
}

bool Log::isVerbose() { return verbose || forcedVerbose; }

void Log::setLogSystem(std::shared_ptr<LogSystem> sink) {
    if (sink) logSystem = std::move(sink);
}

std::shared_ptr<LogSystem> Log::getLogSystem() { return logSystem; }

void Log::checkVerboseLogSetting() {
    auto value = SystemProperties::get(FORCE_VERBOSE_PROPERTY);
    if (!value) return;
    std::string v = *value;
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return std::tolower(c); });
    if (v == "true") setForcedVerboseOn();
}

}  // namespace tavix
