/*
 * Finds the user's data folder from XDG_DATA_HOME, then HOME, then the account's passwd entry, and
 * creates a given folder with its parents.
 */
#include "kx/utils/UserFolder.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace kx {

namespace {
std::optional<std::string> accountHome() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when the system sets no limit, so a 16384-byte buffer is used instead.
    std::vector<char> buffer(size > 0 ? std::size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A failed lookup, no entry for the uid, or an empty home directory all give none.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir ||
        found->pw_dir[0] == '\0')
        return std::nullopt;
    return std::string(found->pw_dir);
}
}  // namespace

std::optional<std::string> UserFolder::appData() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative or empty XDG_DATA_HOME is passed over and the home folder is used.
    if (xdg && xdg[0] == '/') return std::string(xdg);
    const char* home = std::getenv("HOME");
    std::optional<std::string> base = (home && home[0] != '\0') ? std::optional<std::string>(home) : accountHome();
    if (!base) return std::nullopt;
    return *base + "/.local/share";
}

std::optional<std::string> UserFolder::path() {
    auto base = appData();
    if (!base) return std::nullopt;
    return *base + "/" + NAME;
}

std::error_code UserFolder::prepare(const std::string& folder) {
    std::error_code ec;
    // ~/.local/share need not exist yet, so the parents are created too.
    std::filesystem::create_directories(folder, ec);
    if (ec) return ec;
    // create_directories reports success when the path already exists, so this check catches a
    // path taken by something other than a folder.
    if (std::filesystem::is_directory(folder, ec)) return {};
    // is_directory sets ec only when the status cannot be read; a plain false means something else
    // is there.
    return ec ? ec : std::make_error_code(std::errc::not_a_directory);
}

}  // namespace kx
