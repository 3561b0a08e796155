#include "org/brenlo/tavix/util/DefaultLogSystem.h"

#include <ctime>
#include <exception>
#include <iostream>

#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/util/StackTrace.h"

namespace tavix {

std::ostream* DefaultLogSystem::out = &std::cout;

std::string DefaultLogSystem::dateText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[64];
    // Weekday, month, day, time, zone, year: the platform's default date text.
    std::strftime(buf, sizeof buf, "%a %b %d %H:%M:%S %Z %Y", &local);
    return buf;
}

void DefaultLogSystem::line(const char* level, const std::string& message) {
    *out << dateText() << level << message << '\n';
    out->flush();
}

void DefaultLogSystem::trace(const std::exception& failure) { printStackTrace(*out, failure); }

void DefaultLogSystem::debug(const std::string& message) { line(" DEBUG:", message); }
void DefaultLogSystem::info(const std::string& message) { line(" INFO:", message); }
void DefaultLogSystem::warn(const std::string& message) { line(" WARN:", message); }
void DefaultLogSystem::error(const std::string& message) { line(" ERROR:", message); }

void DefaultLogSystem::error(const std::exception& failure) {
    line(" ERROR:", failure.what());
    trace(failure);
}

void DefaultLogSystem::error(const std::string& message, const std::exception& failure) {
    error(message);
    error(failure);
}

void DefaultLogSystem::warn(const std::string& message, const std::exception& failure) {
    warn(message);
    trace(failure);
}

}  // namespace tavix
