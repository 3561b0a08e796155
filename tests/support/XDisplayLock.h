#pragma once
// The X server of a test run is shared by test processes running in parallel; its cursor,
// clipboard and screen mode are global. Tests that touch them hold this lock for their duration.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kxtest {

class XDisplayLock {
public:
    XDisplayLock() : fd_(::open("/tmp/kx_tests_x_display.lock", O_CREAT | O_RDWR, 0666)) {
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~XDisplayLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    XDisplayLock(const XDisplayLock&) = delete;
    XDisplayLock& operator=(const XDisplayLock&) = delete;

private:
    int fd_;
};

}  // namespace kxtest
