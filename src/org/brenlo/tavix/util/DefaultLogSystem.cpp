/*
 * Every message goes through line, which puts the local date and a level tag in front and flushes.
 * Failures add their causes or a full trace on err. The streams are static pointers, so
 * redirecting them affects every instance.
 */
#include "org/brenlo/tavix/util/DefaultLogSystem.h"

#include <ctime>
#include <exception>
#include <iostream>

#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/util/StackTrace.h"

namespace tavix {

std::ostream* DefaultLogSystem::out = &std::cout;
std::ostream* DefaultLogSystem::err = &std::cerr;

std::string DefaultLogSystem::dateText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r is the POSIX form that fills local instead of a shared buffer.
    localtime_r(&now, &local);
    char buf[64];
    // Weekday, month, day, time, zone, year: the platform's default date text.
    std::strftime(buf, sizeof buf, "%a %b %d %H:%M:%S %Z %Y", &local);
    return buf;
}

void DefaultLogSystem::line(std::ostream& to, const char* level, const std::string& message) {
    // The tag brings its own leading space but none after the colon: an info message "ready"
    // prints as "... 2026 INFO:ready".
    to << dateText() << level << message << '\n';
    to.flush();
}

void DefaultLogSystem::trace(const std::exception& failure) {
    // The whole trace goes to err, even when the message line before it went to out.
    printStackTrace(*err, failure);
    err->flush();
}

void DefaultLogSystem::debug(const std::string& message) { line(*out, " DEBUG:", message); }
void DefaultLogSystem::info(const std::string& message) { line(*out, " INFO:", message); }
void DefaultLogSystem::warn(const std::string& message) { line(*out, " WARN:", message); }
void DefaultLogSystem::error(const std::string& message) { line(*err, " ERROR:", message); }

void DefaultLogSystem::error(const std::exception& failure) {
    line(*err, " ERROR:", failure.what());
    // The line already says what failed: only the causes follow, not the message once more.
    printCauses(*err, failure);
    err->flush();
}

void DefaultLogSystem::error(const std::string& message, const std::exception& failure) {
    // This gives two dated lines: the message, then the failure's what() followed by its causes.
    error(message);
    error(failure);
}

void DefaultLogSystem::warn(const std::string& message, const std::exception& failure) {
    warn(message);
    // The warning line goes to out while the trace goes to err.
    trace(failure);
}

}  // namespace tavix
