// Logic tests: no display, a silent sound device, and a scratch data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "support/DefaultsListener.h"
#include "support/LeakCheck.h"

int main(int argc, char** argv) {
    // CTest passes only one environment variable through test discovery, so the rest is set here.
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Tests never touch the real home folder.
    std::string scratch = (std::filesystem::temp_directory_path() / ("kx_tests_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(scratch);
    setenv("XDG_DATA_HOME", scratch.c_str(), 1);
    kxtest::keepGLDriverLoaded();
    ::testing::InitGoogleTest(&argc, argv);
    auto* defaults = new kxtest::DefaultsListener;  // the listener list owns it
    ::testing::UnitTest::GetInstance()->listeners().Append(defaults);
    int rc = RUN_ALL_TESTS();
    if (defaults->anyLeftChanged()) rc = 1;
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return rc;
}
