/*
 * One Option is kept in memory and mirrored to options.dat through SavedFile: it is loaded on
 * construction and saved after each change. While profiles.dat is unsaved and the option names a
 * profile, a save first asks the profiles to save and is otherwise held; Profiles::Save calls
 * saveHeld after a write that works.
 */
#include "kx/data/persist/options/Options.h"

#include "kx/data/Config.h"
#include "kx/data/persist/StreamFormatException.h"

namespace kx {

Options::Options(const std::string& folder, std::weak_ptr<SaveFolderLock> lock)
    : file_(folder + "/" + FILE_NAME, std::move(lock)) {
    Load();
}

void Options::Load() {
    // While a save is held, the file is older than memory, so reading it would throw the newer
    // settings away.
    if (held_) return;
    Option loaded;
    // READ takes the file's values; DEFAULTS resets them and writes the file; KEPT leaves option_
    // as it is; RESTORE writes option_ back.
    switch (file_.load([&](const StreamRecord* top) { loaded = read(top); })) {
    case SavedFile::Loaded::READ: option_ = loaded; break;
    case SavedFile::Loaded::DEFAULTS:
        option_ = Option();
        Save();
        break;
    case SavedFile::Loaded::KEPT: break;
    case SavedFile::Loaded::RESTORE: Save(); break;
    }
}

void Options::Save() {
    held_ = false;
    // Only an index of 0 or more depends on profiles.dat; with -1 the file can be written at any
    // time.
    if (option_.defaultProfile >= 0 && Config::profiles && Config::profiles->isUnsaved()) {
        held_ = true;
        // A save of the profiles that works writes this one as well.
        Config::profiles->Save();
        return;
    }
    file_.save([&](ObjectStreamWriter& out) { write(out, option_); });
}

void Options::saveHeld() {
    if (held_) Save();
}

void Options::setDefaultProfile(int index) {
    option_.defaultProfile = index;
    Save();
}

void Options::saveOptions(float soundVolume, float musicVolume, bool customCursors, bool windowMode) {
    option_.volume_sfx = soundVolume;
    option_.volume_music = musicVolume;
    option_.customCursors = customCursors;
    option_.windowMode = windowMode;
    Save();
}

void Options::write(ObjectStreamWriter& out, const Option& option) {
    // The values go in the descriptor's field order, which is by name, not the order of Option's
    // members.
    out.beginObject(StreamClass::option());
    out.writeBoolean(option.customCursors);
    out.writeInt(option.defaultProfile);
    out.writeFloat(option.volume_music);
    out.writeFloat(option.volume_sfx);
    out.writeBoolean(option.windowMode);
}

Option Options::read(const StreamRecord* record) {
    const StreamClass& cls = StreamClass::option();
    if (!record || !record->isObjectOf(cls)) throw StreamFormatException("not an options record");
    Option option;
    option.customCursors = record->booleanField(cls, "customCursors");
    option.defaultProfile = record->intField(cls, "defaultProfile");
    option.volume_music = record->floatField(cls, "volume_music");
    option.volume_sfx = record->floatField(cls, "volume_sfx");
    option.windowMode = record->booleanField(cls, "windowMode");
    return option;
}

}  // namespace kx
