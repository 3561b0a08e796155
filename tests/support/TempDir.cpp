/*
 * The constructor builds a unique path and recreates it empty. write puts files below it, and the
 * destructor removes the whole tree.
 */
#include "support/TempDir.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace kxtest {

TempDir::TempDir(const std::string& tag) {
    // Shared by every TempDir in the process. With the pid it gives names like "kx_4242_0" and
    // then "kx_4242_1".
    static std::atomic<int> serial{0};
    path_ = std::filesystem::temp_directory_path() /
            (tag + "_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
    // Clears anything left at that path by an earlier process with the same pid.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // This overload reports failure through ec and does not throw from the destructor.
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::write(const std::string& relative, const std::string& bytes) const {
    auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

}  // namespace kxtest
