#pragma once
// Sets one environment variable for a scope and puts back what it was (or unsets it) when the scope ends,
// so that a test binary run whole hands the next test the environment its main set up.
#include <cstdlib>
#include <optional>
#include <string>

namespace kxtest {

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* was = std::getenv(name)) old = was;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old) {
            setenv(name.c_str(), old->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name;
    std::optional<std::string> old;
};

}  // namespace kxtest
