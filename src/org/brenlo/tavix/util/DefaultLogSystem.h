#pragma once
// Prints one dated line per message on standard output.
#include <ostream>

#include "org/brenlo/tavix/util/LogSystem.h"

namespace tavix {

class DefaultLogSystem : public LogSystem {
public:
    /// Where every instance writes; standard output unless a test redirects it.
    static std::ostream* out;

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
    void line(const char* level, const std::string& message);
    void trace(const std::exception& failure);
};

}  // namespace tavix
