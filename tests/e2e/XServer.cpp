/*
 * Forks and execs Xvfb with -displayfd, reads back on a pipe the display number it chose, and
 * signals and reaps it from the destructor or kill().
 */
#include "e2e/XServer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kxe2e {

XServer::XServer(int width, int height) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::close(fds[0]);
        // Its complaints about the display numbers it finds taken, as it looks for a free one, are noise.
        int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) ::dup2(null, 2);
        std::string fd = std::to_string(fds[1]);
        std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    // Xvfb writes the chosen number and a newline; if the exec failed, the child's exit closes the
    // pipe, the read ends and display stays empty.
    std::string number;
    char c;
    while (pid_ > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (!number.empty()) display = ":" + number;
}

XServer::~XServer() { end(SIGTERM); }

void XServer::kill() { end(SIGKILL); }

void XServer::end(int signal) {
    if (pid_ <= 0) return;
    ::kill(pid_, signal);
    ::waitpid(pid_, nullptr, 0);
    // Marks the server ended, so that kill() followed by the destructor signals it only once.
    pid_ = -1;
}

}  // namespace kxe2e
