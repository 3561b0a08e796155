// Where the saved files live.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "kx/utils/UserFolder.h"

namespace {

using kx::UserFolder;

// Saves XDG_DATA_HOME and HOME when made and puts them back when destroyed, unsetting any that was
// unset at first, so the cases may overwrite both.
class EnvironmentGuard {
public:
    EnvironmentGuard() : xdg_(get("XDG_DATA_HOME")), home_(get("HOME")) {}
    ~EnvironmentGuard() {
        put("XDG_DATA_HOME", xdg_);
        put("HOME", home_);
    }

    // An empty optional unsets the variable; a value overwrites it, since the last argument of
    // setenv is 1.
    static void put(const char* name, const std::optional<std::string>& value) {
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }

private:
    // Keeps an unset variable (nullopt) apart from one set to the empty string.
    static std::optional<std::string> get(const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    }
    std::optional<std::string> xdg_, home_;
};

TEST(UserFolderTest, DataFolderFromTheEnvironment) {
    EnvironmentGuard guard;
    struct Case {
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string folder;
    } cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/Ember&Frost"},
        {"relative/xdg", "/home/p", "/home/p/.local/share/Ember&Frost"},  // a relative value is ignored
        {"", "/home/p", "/home/p/.local/share/Ember&Frost"},
        {std::nullopt, "/home/p", "/home/p/.local/share/Ember&Frost"},
    };
    // Only an absolute XDG_DATA_HOME is used; a relative, empty or unset one falls back to HOME
    // plus /.local/share.
    for (const auto& c : cases) {
        EnvironmentGuard::put("XDG_DATA_HOME", c.xdg);
        EnvironmentGuard::put("HOME", c.home);
        EXPECT_EQ(UserFolder::path(), c.folder) << c.xdg.value_or("(unset)");
    }
    // Without HOME the account's home folder is asked for.
    EnvironmentGuard::put("XDG_DATA_HOME", std::nullopt);
    EnvironmentGuard::put("HOME", std::nullopt);
    auto folder = UserFolder::path();
    // Only the suffix is checked, because the home folder then depends on the account running the
    // test.
    ASSERT_TRUE(folder.has_value());
    EXPECT_TRUE(folder->ends_with("/.local/share/Ember&Frost")) << *folder;
}

}  // namespace
