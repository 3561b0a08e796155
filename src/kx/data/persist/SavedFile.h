#pragma once
// The save and load procedures shared by the three saved files.
//
// A save writes a temporary file of its own beside the target, flushes and syncs it and renames it over
// the old file, so a failed or interrupted save never leaves the old file cut short, and two games on one
// folder never write into each other's temporary file. The new file keeps the permission bits of the one
// it replaces. A save file that is a symbolic link is written through to the file it names, so the link
// stays. A save that fails is logged once; the next failures of that file are not, until a save of it
// succeeds again. While the last save of a file did not write it, a later load keeps what the owner holds:
// the file is older than that.
//
// A file whose content cannot be read is kept aside as "<name>.bad.<n>" (never over an older kept copy;
// only the newest MAX_KEPT_COPIES stay) before its owner writes the defaults in its place, with the kept
// file's permission bits. A file that cannot be opened at all (no permission, not a regular file) is not
// damaged: it stays where it is, the owner runs with its defaults and nothing is saved over it for the rest
// of the run. Both say so in one warning line of the log. Damage found on a later load of the same run is
// set aside as well, but the owner keeps what it holds and writes that back.
//
// Given the lock of the game's folder, a save first readies the folder through it: a folder deleted while
// the game runs is made again and locked, and one that has become someone else's takes no more saves. A
// later load reads nothing from a folder at the name that is not the one locked: the owner keeps its state.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "kx/data/persist/ObjectStreamWriter.h"
#include "kx/data/persist/SaveFolderLock.h"
#include "kx/data/persist/StreamRecord.h"

namespace kx {

class SavedFile {
public:
    /// `folder`: the lock of the file's folder, which readies it before each save while it lasts; none for
    /// a file on its own.
    explicit SavedFile(std::string path, std::weak_ptr<SaveFolderLock> folder = {})
        : path_(std::move(path)), folder_(std::move(folder)) {}

    const std::string& path() const { return path_; }

    /// What the owner's state becomes after `load`.
    enum class Loaded {
        READ,      ///< `read` took the file's content.
        DEFAULTS,  ///< Missing, set aside or left in place: the owner takes its defaults and saves them.
        KEPT,      ///< Left in place, not written by the last save or in a folder that is not the one locked,
                   ///< and the owner holds a state: it keeps it.
        RESTORE,   ///< A reload set the file aside: the owner keeps the state it holds and saves it.
    };

    /// Writes the stream that `write` produces. A failure logs "IO Error: " with its message, unless the
    /// save before failed as well; answers whether the file was written. Nothing is written over a file
    /// that was left in place because it could not be opened, nor into a folder the lock refuses, nor a
    /// stream larger than a load reads.
    bool save(const std::function<void(ObjectStreamWriter&)>& write);

    /// Reads the file and hands its top-level record to `read`, which throws when it is not the owner's.
    Loaded load(const std::function<void(const StreamRecord* top)>& read);

    /// Whether this run leaves the file alone: it could not be opened or could not be set aside.
    bool isLeftInPlace() const { return leftInPlace_; }
    /// Whether the owner holds what the file may lack: the last save did not write it.
    bool isUnsaved() const { return unsaved_; }

    /// Larger files are taken as unreadable rather than read into memory.
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t(64) << 20;
    /// Kept copies of damaged files per save file; the oldest goes when one more is kept.
    static constexpr int MAX_KEPT_COPIES = 10;

    /// Writes `bytes` to a temporary file of this save beside `path` (beside the file a link at `path`
    /// names), with the permission bits of the file there (`modeIfNew` where none is there), syncs it and
    /// renames it over that file; throws on a failure, leaving the old file as it was and no temporary file
    /// behind.
    static void writeAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                                std::optional<mode_t> modeIfNew = std::nullopt);

    /// The file that `path` names once symbolic links at its last step are followed (`path` itself when
    /// it is no link); a dangling link gives the path it points to.
    static std::string followLinks(const std::string& path);

private:
    /// Renames a damaged `target` to its next kept copy and logs where it went; `named` is how the log
    /// names the file, `first` whether this is the run's first load. Answers what the owner's state becomes.
    Loaded setAside(const std::string& target, const std::string& named, const std::string& reason, bool first);

    std::string path_;
    std::weak_ptr<SaveFolderLock> folder_;
    bool leftInPlace_ = false;
    bool loaded_ = false;
    /// The last save failed and said so.
    bool failing_ = false;
    /// The last save wrote nothing: it failed, or the file is left in place.
    bool unsaved_ = false;
    /// The permission bits of the damaged file set aside last, for the file written in its place.
    std::optional<mode_t> damagedMode_;
};

}  // namespace kx
