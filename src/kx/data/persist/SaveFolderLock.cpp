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

SaveFolderLock::SaveFolderLock(const std::string& folder) {
    struct stat st;
    if (::stat(folder.c_str(), &st) == 0) {
        device_ = st.st_dev;
        inode_ = st.st_ino;
    }
    const std::string file = folder + "/" + FILE_NAME;
    // Never waits on whatever stands at that name; a lock taken through a read-only descriptor holds as well.
    const int flags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | flags, 0666);
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | flags);
    if (fd < 0) {
        tavix::Log::warn("Cannot open " + file + " (" + std::strerror(errno) +
                         "): another copy of the game on this folder would go unnoticed");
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
        throw tavix::TavixException("The game is already running on the saved games in " + folder + " (another copy holds " +
                                    file + "): this copy does not start, so that neither overwrites the other's "
                                    "profiles. Close the other copy first.");
    }
    tavix::Log::warn("Cannot lock " + file + " (" + std::strerror(error) +
                     "): another copy of the game on this folder would go unnoticed");
}

SaveFolderLock::~SaveFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool SaveFolderLock::isFor(const std::string& folder) const {
    struct stat st;
    return ::stat(folder.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_;
}

}  // namespace kx
