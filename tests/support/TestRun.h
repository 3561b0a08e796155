#pragma once
// The run both test executables make once their environment is set.
#include <functional>
#include <string>

namespace kxtest {

/// Runs every test with XDG_DATA_HOME pointing at a fresh scratch folder named after `name` and the process
/// (removed afterwards), so tests never touch the real home, and with the defaults listener watching.
/// `prepare` runs after GoogleTest has read its arguments. Returns the process's exit code.
int runTests(int argc, char** argv, const std::string& name, const std::function<void()>& prepare = {});

}  // namespace kxtest
