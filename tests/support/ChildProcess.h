#pragma once
// Test bodies run in a forked copy of the test process, for what needs a second process: two games on one
// folder, a user who may not open a file, a run that must end within a bound.
#include <chrono>
#include <csignal>
#include <functional>
#include <grp.h>
#include <iostream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "support/RunClock.h"

namespace kxtest {

// The unprivileged user a run as root steps down to, so that a file of mode 000 really cannot be opened.
inline constexpr uid_t NOBODY = 65534;

/// Exit statuses of a child that did not answer for itself.
enum ChildFailure { STEP_DOWN_FAILED = 90, KILLED = 96, NOT_WAITED = 97, THREW = 98 };

/// Starts `body` in a child process and answers its pid; the child exits with what `body` returns. With
/// `unprivileged`, a child of root first becomes an ordinary user: root opens files of any mode. Children
/// are forked from this one thread only: a fork while another thread holds a lock (stdout's, say) leaves
/// the child waiting on it for ever.
inline pid_t startChild(const std::function<int()>& body, bool unprivileged = false) {
    std::cout.flush();
    pid_t pid = ::fork();
    if (pid == 0) {
        if (unprivileged && ::geteuid() == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setresgid(NOBODY, NOBODY, NOBODY) != 0 ||
                ::setresuid(NOBODY, NOBODY, NOBODY) != 0) {
                ::_exit(STEP_DOWN_FAILED);
            }
        }
        int status = 99;
        try {
            status = body();
        } catch (...) {
            status = THREW;
        }
        std::cout.flush();
        ::_exit(status);
    }
    return pid;
}

/// The exit status of a started child (0 for success).
inline int waitChild(pid_t pid) {
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return NOT_WAITED;
    return WIFEXITED(status) ? WEXITSTATUS(status) : KILLED;
}

/// The same, waiting at most `bound` of the child's own time (RunClock: what a busy machine keeps it waiting
/// for a processor does not count): a child still running then is killed and answers KILLED.
inline int waitChildFor(pid_t pid, std::chrono::milliseconds bound) {
    RunClock own(pid);
    const double limit = std::chrono::duration<double>(bound).count();
    int status = 0;
    for (;;) {
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : KILLED;
        if (done < 0) return NOT_WAITED;
        if (own.past(limit)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return KILLED;
}

inline int inChild(const std::function<int()>& body, bool unprivileged = false) {
    return waitChild(startChild(body, unprivileged));
}

}  // namespace kxtest
