#pragma once
// A scratch folder removed with its contents when the test ends.
#include <filesystem>
#include <string>

namespace kxtest {

class TempDir {
public:
    explicit TempDir(const std::string& tag = "kx");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    /// Writes a file below the folder (creating its parents) and returns its path.
    std::filesystem::path write(const std::string& relative, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};

}  // namespace kxtest
