#include "kx/data/persist/SavedFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <unistd.h>
#include <vector>

#include "kx/data/persist/ObjectStreamReader.h"
#include "org/brenlo/tavix/TavixException.h"

namespace kx {

namespace {

std::string ioFailure(const std::string& file) { return file + " (" + std::strerror(errno) + ")"; }

void reportSaveFailure(const std::string& path, const std::exception& failure) {
    std::string message = failure.what();
    if (message.empty()) message = "null";
    std::cerr << "Saving " << path << " failed: " << message << std::endl;
    std::cout << "IO Error: " << message << std::endl;
}

std::vector<uint8_t> readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw tavix::TavixException(ioFailure(path));
    std::vector<uint8_t> bytes;
    char buffer[8192];
    while (in) {
        in.read(buffer, sizeof buffer);
        std::streamsize n = in.gcount();
        if (n <= 0) break;
        if (bytes.size() + std::size_t(n) > SavedFile::MAX_FILE_BYTES) throw tavix::TavixException(path + " is too large");
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    if (in.bad()) throw tavix::TavixException(ioFailure(path));
    return bytes;
}

}  // namespace

bool SavedFile::save(const std::function<void(ObjectStreamWriter&)>& write) const {
    try {
        ObjectStreamWriter out;
        write(out);
        writeAtomically(path_, out.bytes());
        return true;
    } catch (const std::exception& failure) {
        reportSaveFailure(path_, failure);
        return false;
    }
}

void SavedFile::writeAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw tavix::TavixException(ioFailure(temp));
    auto abandon = [&](const std::string& message) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw tavix::TavixException(message);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) abandon(ioFailure(temp));
        done += std::size_t(n);
    }
    if (::fsync(fd) != 0) abandon(ioFailure(temp));
    if (::close(fd) != 0) {
        std::string message = ioFailure(temp);
        ::unlink(temp.c_str());
        throw tavix::TavixException(message);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        std::string message = ioFailure(path);
        ::unlink(temp.c_str());
        throw tavix::TavixException(message);
    }
    // The rename itself lasts only once the folder is synced.
    std::string folder = std::filesystem::path(path).parent_path().string();
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

bool SavedFile::load(const std::function<void(const StreamRecord* top)>& read) const {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return false;
    try {
        std::vector<uint8_t> bytes = readWhole(path_);
        ObjectStreamReader reader(bytes.data(), bytes.size());
        read(reader.readTop());
        return true;
    } catch (const std::exception&) {
        // Unreadable: keep it for the player before the defaults take its place.
        std::filesystem::rename(path_, path_ + ".bad", ec);
        if (ec) std::cerr << "Keeping unreadable " << path_ << " failed: " << ec.message() << std::endl;
        return false;
    }
}

}  // namespace kx
