#pragma once
// The engine's static log. Info and debug lines print only while verbose logging is on.
#include <memory>
#include <string>

#include "org/brenlo/tavix/util/LogSystem.h"

namespace tavix {

class Log {
public:
    static void info(const std::string& message);
    static void debug(const std::string& message);
    static void warn(const std::string& message);
    static void warn(const std::string& message, const std::exception& failure);
    static void error(const std::string& message);
    static void error(const std::string& message, const std::exception& failure);
    static void error(const std::exception& failure);

    static void setVerbose(bool on);
    static void setForcedVerboseOn();
    static bool isVerbose();
    static void setLogSystem(std::shared_ptr<LogSystem> sink);
    static std::shared_ptr<LogSystem> getLogSystem();
    /// Forces verbose logging when the process property "org.brenlo.tavix.forceVerboseLog" is "true".
    static void checkVerboseLogSetting();

    static constexpr const char* FORCE_VERBOSE_PROPERTY = "org.brenlo.tavix.forceVerboseLog";

private:
    friend class ProcessDefaults;
    static bool verbose;
    static bool forcedVerbose;
    static std::shared_ptr<LogSystem>& sink();
};

}  // namespace tavix
