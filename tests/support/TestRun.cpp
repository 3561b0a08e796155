/*
 * Runs a test executable's tests with XDG_DATA_HOME redirected to a scratch folder and a
 * DefaultsListener appended after GoogleTest has parsed its arguments. The folder is removed
 * afterwards, and a true anyLeftChanged() turns the exit code into 1.
 */
#include "support/TestRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "support/DefaultsListener.h"
#include "support/LeakCheck.h"

namespace kxtest {

int runTests(int argc, char** argv, const std::string& name, const std::function<void()>& prepare) {
    // The pid keeps parallel runs apart.
    std::string scratch = (std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(scratch);
    setenv("XDG_DATA_HOME", scratch.c_str(), 1);
    keepGLDriverLoaded();
    ::testing::InitGoogleTest(&argc, argv);
    if (prepare) prepare();
    auto* defaults = new DefaultsListener;  // the listener list owns it
    ::testing::UnitTest::GetInstance()->listeners().Append(defaults);
    int rc = RUN_ALL_TESTS();
    if (defaults->anyLeftChanged()) rc = 1;
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return rc;
}

}  // namespace kxtest
