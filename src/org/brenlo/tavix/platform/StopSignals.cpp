#include "org/brenlo/tavix/platform/StopSignals.h"

#include <pthread.h>
#include <signal.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>

namespace tavix {

namespace {

// Written by the handlers and the loop's thread; a handler may run on any thread of the process.
using Ms = std::atomic<long long>;
static_assert(Ms::is_always_lock_free, "the handlers need lock-free counters");
volatile std::sig_atomic_t received = 0;  // the first stop signal, 0 before one came
std::atomic<int> requested{0};
std::atomic<int> over{0};  // the game closed its own way
Ms since{0};               // the loop's running time when its current allowance began
Ms lastTick{0};            // the loop's running time at the last check
clockid_t loopClock = CLOCK_PROCESS_CPUTIME_ID;
bool installed = false;

// Only async-signal-safe calls from here on: clock_gettime, setitimer, write and _exit.
long long loopRunningMs() {
    timespec now{};
    if (::clock_gettime(loopClock, &now) != 0) return 0;
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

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

void setTicks(int ms) {
    itimerval timer{};
    timer.it_value.tv_sec = ms / 1000;
    timer.it_value.tv_usec = (ms % 1000) * 1000;
    timer.it_interval = timer.it_value;
    ::setitimer(ITIMER_REAL, &timer, nullptr);
}

void onStop(int signal) {
    if (received != 0) endNow(signal, " came again: the game ends at once\n");
    received = signal;
    requested = 1;
    if (over) return;
    const long long now = loopRunningMs();
    since = now;
    lastTick = now;
    setTicks(StopSignals::TICK_MS);
}

void onTick(int) {
    if (over) return;
    const long long now = loopRunningMs();
    const long long ranThisTick = now - lastTick.exchange(now);
    if (ranThisTick < StopSignals::IDLE_MS || now - since > StopSignals::BUSY_MS)
        endNow(received, ": the game did not close in time and ends at once\n");
}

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
    clockid_t own;
    if (::pthread_getcpuclockid(::pthread_self(), &own) == 0) loopClock = own;
    handle(SIGALRM, onTick);
    handle(SIGTERM, onStop);
    handle(SIGINT, onStop);
}

bool StopSignals::takeRequest() {
    if (requested.exchange(0) == 0) return false;
    // A new allowance for the close: the loop read the request and runs its own way out.
    since = loopRunningMs();
    return true;
}

void StopSignals::closed() {
    if (!installed || over.exchange(1) != 0) return;
    if (received != 0) setTicks(0);
}

}  // namespace tavix
