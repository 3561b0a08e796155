#include "org/brenlo/tavix/platform/StopSignals.h"

#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

namespace tavix {

namespace {

// Written by the handlers, read by the loop's thread.
volatile std::sig_atomic_t received = 0;  // the first stop signal, 0 before one came
volatile std::sig_atomic_t requested = 0;
bool installed = false;

// Only async-signal-safe calls from here on: write and _exit.
void say(const char* text) {
    ssize_t written = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)written;
}

const char* nameOf(int signal) { return signal == SIGINT ? "SIGINT" : "SIGTERM"; }

[[noreturn]] void endNow(int signal, const char* why) {
    say(nameOf(signal));
    say(why);
    ::_exit(128 + signal);
}

void arm(int ms) {
    itimerval timer{};
    timer.it_value.tv_sec = ms / 1000;
    timer.it_value.tv_usec = (ms % 1000) * 1000;
    ::setitimer(ITIMER_REAL, &timer, nullptr);
}

void onStop(int signal) {
    if (received != 0) endNow(signal, " came again: the game ends at once\n");
    received = signal;
    requested = 1;
    arm(StopSignals::GRACE_MS);
}

void onGraceOver(int) { endNow(received, ": the game did not close in time and ends at once\n"); }

void handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

}  // namespace

void StopSignals::install() {
    if (installed) return;
    installed = true;
    handle(SIGALRM, onGraceOver);
    handle(SIGTERM, onStop);
    handle(SIGINT, onStop);
}

bool StopSignals::takeRequest() {
    if (requested == 0) return false;
    requested = 0;
    // The loop runs and closes the game its own way now; tearing down takes longer on a loaded machine,
    // and only a close that hangs is cut.
    arm(CLOSE_MS);
    return true;
}

}  // namespace tavix
