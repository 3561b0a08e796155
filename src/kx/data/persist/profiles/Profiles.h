#pragma once
// Owns the players' profiles and "profiles.dat", applies the rules of progress at the end of a level
// and keeps the queue of pending messages ("KIND~CONSTANT" entries, in memory only). Every change to a
// profile is written at once. Profiles are handed out shared: one taken before a reread stays a valid
// object, it is just no longer the list's element.
#include <memory>
#include <string>
#include <vector>

#include "kx/data/LevelDescriptor.h"
#include "kx/data/enums/D.h"
#include "kx/data/persist/ObjectStreamWriter.h"
#include "kx/data/persist/SavedFile.h"
#include "kx/data/persist/SavedList.h"
#include "kx/data/persist/StreamRecord.h"
#include "kx/data/persist/profiles/Profile.h"

namespace kx {

class Profiles {
public:
    static constexpr const char* FILE_NAME = "profiles.dat";

    /// Reads "profiles.dat" in `folder`, or writes an empty list there; the queue starts empty.
    /// `lock`: the lock of `folder`, which readies it before each save (see SavedFile).
    explicit Profiles(const std::string& folder, std::weak_ptr<SaveFolderLock> lock = {});

    void Load();
    /// Writes the list; once that works, a save of the options that waited for it is written too.
    void Save();
    /// Whether the last save did not write the file, so that it may lack what this run holds.
    bool isUnsaved() const { return file_.isUnsaved(); }

    /// Rereads the file; a profile taken before is no longer the list's element afterwards.
    std::vector<std::shared_ptr<Profile>>& getProfiles();
    std::shared_ptr<Profile> get(int index) { return list_[std::size_t(index)]; }
    /// The profile the options name as current, or null for -1 or an index outside the list.
    std::shared_ptr<Profile> getDefault();
    /// Appends a new profile, writes the list and makes it current (which writes the options).
    void add(const std::string& name, int character);
    /// Removes the profile at `index`; the ones behind move down and keep their id. No profile is
    /// current afterwards.
    void delete_(int index);
    /// Whether a profile has this name, letter case ignored (no reload).
    bool valueExists(const std::string& name) const;

    int cntAchEndur(const Profile& p) const { return int(p.achEndur.size()); }
    int cntAchGlobal(const Profile& p) const { return int(p.achGlobal.size()); }
    int cntAchMatch3(const Profile& p) const { return int(p.achMatch3.size()); }
    int cntAchPuzzle(const Profile& p) const { return int(p.achPuzzle.size()); }
    int cntAchSins(const Profile& p) const { return int(p.achSins.size()); }
    int cntAchSpecEndur(const Profile& p) const { return int(p.achSpecEndur.size()); }
    int cntAchSpecMatch3(const Profile& p) const { return int(p.achSpecMatch3.size()); }

    // Grant or mark once on the current profile: a constant not yet held is recorded and its message
    // queued and the file written; a constant already held changes and writes nothing.
    void setAchEndurComplete(D c);
    void setAchGlobalComplete(D c);
    void setAchMatch3Complete(D c);
    void setAchPuzzleComplete(D c);
    void setAchSinsComplete(D c);
    void setAchSpecEndurComplete(D c);
    void setAchSpecMatch3Complete(D c);
    void openGame(D c);
    void showTutor(D c);
    /// As the others, but NULL changes nothing and writes nothing.
    void showMessage(D c);

    /// Score, tiles broken, specials used, best high score and play time of the current profile.
    void checkGlobalAchievements();
    /// The end of a level: the level's numbers join the current profile (unless lost), the high scores
    /// and the file are written, then the completion of the current mode runs.
    void syncStatsLevel(const LevelDescriptor& game, bool zoneDone, bool gameOver);
    void Match3Complete(const LevelDescriptor& game, bool zoneDone, bool gameOver);
    void PuzzleComplete(const LevelDescriptor& game, bool zoneDone, bool gameOver);
    void EndurComplete(const LevelDescriptor& game, bool zoneDone, bool gameOver);

    /// Developer operations: grant every badge; mark every conversation.
    void byPassAchs();
    void byPassMsgs();

    /// Appends "KIND~WHAT" (the constants' names) to the queue.
    void addMessage(D kind, D what);
    /// The entry at `index`; 0 is the head.
    const std::string& getMessage(int index) const { return stack_.at(std::size_t(index)); }
    int messagCount() const { return int(stack_.size()); }
    /// Removes the first entry equal to "KIND~WHAT" if any, then clears the current message box.
    void removeMessage(D kind, D what);
    void clearMessages() { stack_.clear(); }

    static void write(ObjectStreamWriter& out, const SavedList<Profile>& list);
    /// Throws StreamFormatException when `record` is not a list of profiles.
    static SavedList<Profile> read(const StreamRecord* record);

private:
    /// What differs between the modes when a level is won.
    struct ModeRules {
        SavedVector Profile::*levels;
        SavedVector Profile::*zones;
        void (Profiles::*achievement)(D);
        void (Profiles::*special)(D);  // null: the mode grants no bonus and opens no mode
        D closing;                      // the conversation after level 69
    };

    static void writeProfile(ObjectStreamWriter& out, const Profile& p);
    void grantOnce(SavedVector Profile::*list, D kind, D c);
    /// The level and the next (with zoneDone also the zone and the next) are reached, the level's
    /// grants are made, the global achievements checked, and the level-cleared message queued.
    void levelWon(Profile& p, const LevelDescriptor& game, bool zoneDone, const ModeRules& mode);

    SavedFile file_;
    SavedList<std::shared_ptr<Profile>> list_;
    std::vector<std::string> stack_;
};

}  // namespace kx
