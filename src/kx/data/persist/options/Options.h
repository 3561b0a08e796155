#pragma once
// Owns the player's settings and "options.dat"; every change is written at once. The file names the
// current profile by its place in "profiles.dat", so it is written only while that file holds what this run
// holds: a save that comes while the profiles' last save failed tries theirs first, and when that fails
// too it waits for the profiles' next save that works.
#include <string>

#include "kx/data/persist/ObjectStreamWriter.h"
#include "kx/data/persist/SavedFile.h"
#include "kx/data/persist/StreamRecord.h"
#include "kx/data/persist/options/Option.h"

namespace kx {

class Options {
public:
    static constexpr const char* FILE_NAME = "options.dat";

    /// Reads "options.dat" in `folder`, or writes the defaults there.
    /// `lock`: the lock of `folder`, which readies it before each save (see SavedFile).
    explicit Options(const std::string& folder, std::weak_ptr<SaveFolderLock> lock = {});

    void Load();
    void Save();
    /// Writes a save that waited for the profiles; nothing when none waits.
    void saveHeld();

    /// The current record itself.
    Option& getOptions() { return option_; }
    int getDefaultProfile() const { return option_.defaultProfile; }
    void setDefaultProfile(int index);
    bool isFullScreen() const { return !option_.windowMode; }
    bool useCustomCursors() const { return option_.customCursors; }
    void saveOptions(float soundVolume, float musicVolume, bool customCursors, bool windowMode);

    static void write(ObjectStreamWriter& out, const Option& option);
    /// Throws StreamFormatException when `record` is not an options record.
    static Option read(const StreamRecord* record);

private:
    SavedFile file_;
    Option option_;
    /// A save waits for the profiles: the file is older than what this run holds.
    bool held_ = false;
};

}  // namespace kx
