#pragma once
// Named process properties: "-Dname=value" on the command line, else the environment
// variable of the same name. The command line wins.
#include <map>
#include <optional>
#include <string>

namespace tavix {

class SystemProperties {
public:
    /// Takes every "-Dname=value" argument; other arguments are left alone.
    static void parseArgs(int argc, const char* const* argv);
    static void set(const std::string& name, const std::string& value);
    static void clear(const std::string& name);
    static std::optional<std::string> get(const std::string& name);

private:
    friend class ProcessDefaults;
    static std::map<std::string, std::string>& table();
};

}  // namespace tavix
