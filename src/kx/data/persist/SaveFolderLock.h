#pragma once
// One game per folder of saved files. Each game writes its whole state over the files, so a second game on
// the same folder would overwrite the first one's profiles and progress. The game holds an advisory lock
// on the folder itself for as long as it runs; a second game is refused before it reads or writes anything.
// The system drops the lock when the process ends, however it ends. Locking the folder rather than a file
// in it means nothing found at any name in the folder (a file the player may not open, a link pointing
// elsewhere) can turn the lock off, and a read-only folder is locked as well as any other.
#include <string>
#include <sys/types.h>
#include <system_error>

namespace kx {

class SaveFolderLock {
public:
    /// Takes the lock of `folder`. Throws TavixException, naming the folder, when another process holds
    /// it. Where the folder cannot be opened or locked (one the player may write in but not list, or a
    /// file system without locks) it logs a warning naming the reason and holds nothing; `unmade` is why a
    /// folder that is missing could not be made, which is then the reason named.
    explicit SaveFolderLock(const std::string& folder, std::error_code unmade = {});
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    /// Whether this lock was taken for `folder` (the same folder under any name).
    bool isFor(const std::string& folder) const;
    /// Whether the lock is held.
    bool isHeld() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

}  // namespace kx
