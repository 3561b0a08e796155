#pragma once
// Owns the high-score table and "scores.dat". The table is reread from the file by every operation
// that changes or shows it, and every change is written at once.
#include <string>
#include <vector>

#include "kx/data/persist/ObjectStreamWriter.h"
#include "kx/data/persist/SavedFile.h"
#include "kx/data/persist/SavedList.h"
#include "kx/data/persist/StreamRecord.h"
#include "kx/data/persist/scores/Score.h"

namespace kx {

class Scores {
public:
    static constexpr const char* FILE_NAME = "scores.dat";
    /// The number of places kept.
    static constexpr std::size_t size = 3;

    /// Reads "scores.dat" in `folder`, or writes the default table there.
    /// `lock`: the lock of `folder`, which readies it before each save (see SavedFile).
    explicit Scores(const std::string& folder, std::weak_ptr<SaveFolderLock> lock = {});

    void Load();
    void Save();
    /// The default table, written at once.
    void clear();
    /// Updates every entry of that name (letter case ignored) to the given totals, or adds an entry
    /// and keeps the best three; then writes the file. `playTime` is in seconds.
    void setScore(const std::string& name, int score, double playTime, int character);
    /// Reread and sorted best first (equal scores keep their order); not written.
    const std::vector<Score>& getScores();
    /// Whether an entry has this name, letter case ignored; the table in memory is used.
    bool valueExists(const std::string& name) const;
    /// Rereads the table and prints it on one line of standard output.
    void Dump();

    static void write(ObjectStreamWriter& out, const SavedList<Score>& list);
    /// Throws StreamFormatException when `record` is not a list of scores.
    static SavedList<Score> read(const StreamRecord* record);

private:
    void sort();

    SavedFile file_;
    SavedList<Score> list_;
};

}  // namespace kx
