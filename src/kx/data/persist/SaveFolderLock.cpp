#include "kx/data/persist/SaveFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/util/Log.h"

namespace kx {

namespace {
void warnUnlocked(const std::string& folder, const std::string& reason) {
    tavix::Log::warn("Cannot lock " + folder + " (" + reason +
                     "): another copy of the game on this folder would go unnoticed");
}
}  // namespace

SaveFolderLock::SaveFolderLock(const std::string& folder, std::error_code unmade) {
    struct stat st;
    if (::stat(folder.c_str(), &st) == 0) {
        device_ = st.st_dev;
        inode_ = st.st_ino;
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        warnUnlocked(folder, errno == ENOENT && unmade ? "it could not be made: " + unmade.message()
                                                       : std::string(std::strerror(errno)));
        return;
    }
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        fd_ = fd;
        return;
    }
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
        throw tavix::TavixException("The game is already running on the saved games in " + folder +
                                    " (another copy holds its lock): this copy does not start, so that neither "
                                    "overwrites the other's profiles. Close the other copy first.");
    }
    warnUnlocked(folder, std::strerror(error));
}

SaveFolderLock::~SaveFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool SaveFolderLock::isFor(const std::string& folder) const {
    struct stat st;
    return ::stat(folder.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_;
}

}  // namespace kx
