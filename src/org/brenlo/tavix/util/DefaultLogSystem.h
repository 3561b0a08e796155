#pragma once
// Prints one dated line per message: information, debugging and warnings on standard output, errors and
// the traces of failures on standard error.
#include <ostream>

#include "org/brenlo/tavix/util/LogSystem.h"

namespace tavix {

class DefaultLogSystem : public LogSystem {
public:
    /// Where every instance writes information, debugging and warnings; standard output unless redirected.
    static std::ostream* out;
    /// Where every instance writes errors and traces; standard error unless redirected.
    static std::ostream* err;

    void debug(const std::string& message) override;
    void error(const std::string& message) override;
    void error(const std::string& message, const std::exception& failure) override;
    void error(const std::exception& failure) override;
    void info(const std::string& message) override;
    void warn(const std::string& message) override;
    void warn(const std::string& message, const std::exception& failure) override;

    /// The wall clock in the platform's default text form, e.g. "Sun Dec 13 13:41:39 UTC 2026".
    static std::string dateText();

private:
    static void line(std::ostream& to, const char* level, const std::string& message);
    void trace(const std::exception& failure);
};

}  // namespace tavix
