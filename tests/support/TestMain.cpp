// Logic tests: no display, a silent sound device, and a scratch data folder.
#include <cstdlib>

#include "support/TestRun.h"

int main(int argc, char** argv) {
    // CTest passes only one environment variable through test discovery, so the rest is set here.
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return kxtest::runTests(argc, argv, "kx_tests");
}
