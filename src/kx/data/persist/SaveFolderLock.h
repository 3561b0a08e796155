#pragma once
// One game per folder of saved files. Each game writes its whole state over the files, so a second game on
// the same folder would overwrite the first one's profiles and progress. The game holds an advisory lock
// on "game.lock" in the folder for as long as it runs; a second game is refused before it reads or writes
// anything. The system drops the lock when the process ends, however it ends.
#include <string>
#include <sys/types.h>

namespace kx {

class SaveFolderLock {
public:
    static constexpr const char* FILE_NAME = "game.lock";

    /// Takes the lock of `folder`, which exists. Throws TavixException, naming the folder, when another
    /// process holds it. Where the lock file can be neither made nor opened (a read-only folder) it logs
    /// a warning and holds nothing: no game can save there either.
    explicit SaveFolderLock(const std::string& folder);
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    /// Whether this lock was taken for `folder` (the same folder under any name).
    bool isFor(const std::string& folder) const;
    /// Whether the lock is held (false where the lock file could not be opened).
    bool isHeld() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

}  // namespace kx
