/*
 * Holds an exclusive, non-blocking flock on the save folder's own directory descriptor for as long
 * as the object lives. The constructor throws only when another process holds the lock; any other
 * open or lock failure logs a warning and holds nothing. hold records the device and inode of the
 * folder at the name, and isFor compares against them. This lets prepareSave tell that the folder
 * was deleted or replaced, then lock a new empty one or set refused_ for the rest of the run.
 */
#include "kx/data/persist/SaveFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kx/utils/UserFolder.h"
#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/util/Log.h"

namespace kx {

namespace {
void warnUnlocked(const std::string& folder, const std::string& reason) {
    tavix::Log::warn("Cannot lock " + folder + " (" + reason +
                     "): another copy of the game on this folder would go unnoticed");
}
}  // namespace

SaveFolderLock::SaveFolderLock(const std::string& folder, std::error_code unmade) : folder_(folder) {
    int error = 0;
    const int fd = lock(error);
    // With LOCK_NB, a lock held elsewhere fails with EWOULDBLOCK; an open failure or other errno
    // falls through to the warning.
    if (fd < 0 && error == EWOULDBLOCK) {
        throw tavix::TavixException("The game is already running on the saved games in " + folder +
                                    " (another copy holds its lock): this copy does not start, so that neither "
                                    "overwrites the other's profiles. Close the other copy first.");
    }
    // Called even with -1, so the identity of the folder at the name is still recorded when stat
    // works.
    hold(fd);
    if (fd >= 0) return;
    // A missing folder with a nonzero `unmade` names why making it failed rather than "No such
    // file or directory".
    warnUnlocked(folder, error == ENOENT && unmade ? "it could not be made: " + unmade.message()
                                                   : std::string(std::strerror(error)));
}

SaveFolderLock::~SaveFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

int SaveFolderLock::lock(int& error) const {
    // O_DIRECTORY makes open fail on anything but a directory, and read-only access is enough for
    // flock.
    const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) return fd;
    error = errno;
    ::close(fd);
    return -1;
}

void SaveFolderLock::hold(int fd) {
    // Closing the previous descriptor drops the lock on the folder it belonged to.
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    struct stat st;
    // fstat on the locked descriptor identifies the folder actually locked, even if the name
    // changed since open.
    if ((fd >= 0 ? ::fstat(fd, &st) : ::stat(folder_.c_str(), &st)) == 0) {
        device_ = st.st_dev;
        inode_ = st.st_ino;
    }
}

bool SaveFolderLock::isFor(const std::string& folder) const {
    struct stat st;
    return ::stat(folder.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_;
}

bool SaveFolderLock::prepareSave(std::error_code& unmade) {
    unmade.clear();
    // A refusal is final for the run, so its warning is logged once.
    if (refused_) return false;
    if (isCurrent()) return true;
    unmade = UserFolder::prepare(folder_);
    if (unmade) return false;
    auto refuse = [&](const std::string& why) {
        refused_ = true;
        tavix::Log::warn("Saving nothing more in " + folder_ + " this run: the folder made there since this copy "
                         "of the game started " + why);
        return false;
    };
    int error = 0;
    const int fd = lock(error);
    if (fd < 0 && error == EWOULDBLOCK) return refuse("is held by another copy");
    // Whatever is in it was written by someone else, who may come back for it.
    std::error_code unlisted;
    const bool empty = std::filesystem::is_empty(folder_, unlisted);
    if (unlisted || !empty) {
        // A folder that is not ours is not kept locked.
        if (fd >= 0) ::close(fd);
        return refuse(unlisted ? "cannot be listed (" + unlisted.message() + ")" : "holds files it did not write");
    }
    // An empty folder that could not be locked is still taken, with a warning.
    if (fd < 0) warnUnlocked(folder_, std::strerror(error));
    hold(fd);
    // A copy: the call may set another.
    if (auto onNewFolder = onNewFolder_) onNewFolder();
    return true;
}

}  // namespace kx
