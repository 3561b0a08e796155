#pragma once
// The save and load procedures shared by the three saved files.
//
// A save writes a temporary file beside the target, flushes and syncs it and renames it over the old
// file, so a failed or interrupted save never leaves the old file cut short. A file that cannot be read
// is kept as "<name>.bad" before its owner writes the defaults in its place.
#include <cstddef>
#include <functional>
#include <string>

#include "kx/data/persist/ObjectStreamWriter.h"
#include "kx/data/persist/StreamRecord.h"

namespace kx {

class SavedFile {
public:
    explicit SavedFile(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }

    /// Writes the stream that `write` produces. A failure prints its trace on the error stream and
    /// "IO Error: " with its message on standard output; answers whether the file was written.
    bool save(const std::function<void(ObjectStreamWriter&)>& write) const;

    /// Reads the file and hands its top-level record to `read`, which throws when it is not the owner's.
    /// Answers false when no file exists or when it could not be read; an unreadable file has then
    /// been renamed to "<name>.bad". Either way the owner takes its defaults and saves them.
    bool load(const std::function<void(const StreamRecord* top)>& read) const;

    /// Larger files are taken as unreadable rather than read into memory.
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t(64) << 20;

    /// Writes `bytes` to "<path>.tmp", syncs it and renames it over `path`; throws on a failure, leaving
    /// the old file as it was and no temporary file behind.
    static void writeAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

    std::string path_;
};

}  // namespace kx
