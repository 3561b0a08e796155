/*
 * Declares the interface that Log forwards to: one pure virtual call for each level, with error
 * and warn also taking a failure alongside or instead of a message. An implementation decides
 * where and how each line is written.
 */
#pragma once
// The sink the engine's log writes to.
#include <exception>
#include <string>

namespace tavix {

class LogSystem {
public:
    virtual ~LogSystem() = default;
    virtual void debug(const std::string& message) = 0;
    virtual void error(const std::string& message) = 0;
    virtual void error(const std::string& message, const std::exception& failure) = 0;
    virtual void error(const std::exception& failure) = 0;
    virtual void info(const std::string& message) = 0;
    virtual void warn(const std::string& message) = 0;
    virtual void warn(const std::string& message, const std::exception& failure) = 0;
};

}  // namespace tavix
