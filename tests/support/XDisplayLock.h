#pragma once
// The X server of a test run is shared by test processes running in parallel; its cursor,
// clipboard and screen mode are global. Tests that touch them hold this lock for their duration.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

// Without a display an X test skips, unless the run requires X (KX_REQUIRE_X=1, as ./test sets):
// then a missing display fails the test instead of passing the run by skipping.
#define KX_SKIP_WITHOUT_X(reason)                                              \
    do {                                                                       \
        if (kxtest::xDisplayRequired()) FAIL() << "no X display: " << reason; \
        GTEST_SKIP() << reason;                                                \
    } while (0)

namespace kxtest {

inline bool xDisplayRequired() {
    const char* required = std::getenv("KX_REQUIRE_X");
    return required && std::strcmp(required, "1") == 0;
}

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
