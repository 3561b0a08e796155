/*
 * Keeps one process-wide table of named properties, filled by parseArgs from "-D" arguments or by
 * set; get looks in the table first and only then in the environment. The table is a
 * function-local static, so it exists on first use whatever order static objects are initialised
 * in.
 */
#include "org/brenlo/tavix/util/SystemProperties.h"

#include <cstdlib>
#include <cstring>

namespace tavix {

std::map<std::string, std::string>& SystemProperties::table() {
    static std::map<std::string, std::string> t;
    return t;
}

void SystemProperties::parseArgs(int argc, const char* const* argv) {
    // Starts at 1 so the program's own name is never read as a property.
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (!a || std::strncmp(a, "-D", 2) != 0) continue;
        const char* eq = std::strchr(a + 2, '=');
        // "-Dfoo" without '=' and "-D=x" with an empty name are skipped; "-Dfoo=" stores an empty
        // value.
        if (!eq || eq == a + 2) continue;
        // A later argument with the same name overwrites the earlier one, so the last "-D" wins.
        table()[std::string(a + 2, eq)] = std::string(eq + 1);
    }
}

void SystemProperties::set(const std::string& name, const std::string& value) { table()[name] = value; }

void SystemProperties::clear(const std::string& name) { table().erase(name); }

std::optional<std::string> SystemProperties::get(const std::string& name) {
    auto it = table().find(name);
    if (it != table().end()) return it->second;
    if (const char* env = std::getenv(name.c_str())) return std::string(env);
    return std::nullopt;
}

}  // namespace tavix
