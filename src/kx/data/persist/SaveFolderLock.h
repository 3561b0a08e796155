#pragma once
// One game per folder of saved files. Each game writes its whole state over the files, so a second game on
// the same folder would overwrite the first one's profiles and progress. The game holds an advisory lock
// on the folder itself for as long as it runs; a second game is refused before it reads or writes anything.
// The system drops the lock when the process ends, however it ends. Locking the folder rather than a file
// in it means nothing found at any name in the folder (a file the player may not open, a link pointing
// elsewhere) can turn the lock off, and a read-only folder is locked as well as any other.
//
// The lock is on the folder, not its name: a folder deleted while the game runs takes the lock with it.
// The save that finds the folder gone makes it again, locks the new one (a second game started afterwards
// is still refused) and has every saved file written there.
#include <functional>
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
    /// Whether the folder at this lock's name is the one it was taken for.
    bool isCurrent() const { return isFor(folder_); }
    /// Whether the lock is held.
    bool isHeld() const { return fd_ >= 0; }

    /// Readies the folder for a save into it and answers whether the save may write there. A folder
    /// missing at the name is made again with its parents, as at the start; when it cannot be, `unmade`
    /// says why. A folder at the name that is not the one locked (made again, or made since a start that
    /// could not make it) is locked instead, if it is empty: one that another game holds, or that holds
    /// anything (or cannot be listed), is someone else's. Then one warning line says so, and nothing more
    /// is saved there this run.
    bool prepareSave(std::error_code& unmade);
    /// Called once a save has taken a new folder, before it writes: the owners of the saved files write
    /// theirs, which that folder lacks.
    void setOnNewFolder(std::function<void()> onNewFolder) { onNewFolder_ = std::move(onNewFolder); }

private:
    /// Opens and locks the folder; answers its descriptor, or -1 with `error` set.
    int lock(int& error) const;
    /// Holds `fd` (-1 for nothing) in place of what was held, for the folder now at the name.
    void hold(int fd);

    std::string folder_;
    int fd_ = -1;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    /// Saves stopped: the folder at the name is someone else's.
    bool refused_ = false;
    std::function<void()> onNewFolder_;
};

}  // namespace kx
