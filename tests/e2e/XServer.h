#pragma once
// An X server (Xvfb) of the test's own, on a display number it picks itself among the free ones, so that it
// never races other servers for one.
#include <sys/types.h>

#include <string>

namespace kxe2e {

class XServer {
public:
    /// A screen of width by height at 24 bits; `display` stays empty when the server did not start.
    XServer(int width, int height);
    /// Ends the server if it still runs.
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    /// Ends the server at once (SIGKILL), as a crash or a lost session would, and waits for it.
    void kill();

    std::string display;
    /// The server's process, or -1 once it has ended.
    pid_t pid() const { return pid_; }

private:
    void end(int signal);

    pid_t pid_ = -1;
};

}  // namespace kxe2e
