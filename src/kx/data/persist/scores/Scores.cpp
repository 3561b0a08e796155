/*
 * Keeps the three-place high-score table in step with "scores.dat": each operation that shows or
 * changes the table first rereads the file through SavedFile, and each change is written back at
 * once. setScore turns the play time into text, then updates or inserts an entry, sorts and trims
 * the table. getScores rereads and sorts. write and read convert the table to and from the
 * stream's score objects.
 */
#include "kx/data/persist/scores/Scores.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

#include "kx/data/Config.h"
#include "kx/data/persist/SavedObjects.h"
#include "kx/utils/Strings.h"

namespace kx {

namespace {
// A double to int as the rules count seconds: the fraction dropped, out-of-range values held at the ends.
int secondsOf(double playTime) {
    // NaN compares false with both limits, so it is caught first and counted as 0. For example,
    // 3725.9 becomes 3725, and 1e12 becomes the largest int.
    if (std::isnan(playTime)) return 0;
    if (playTime >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (playTime <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(playTime);
}
}  // namespace

Scores::Scores(const std::string& folder, std::weak_ptr<SaveFolderLock> lock)
    : file_(folder + "/" + FILE_NAME, std::move(lock)) {
    Load();
}

void Scores::Load() {
    SavedList<Score> loaded;
    // list_ takes the read list only in the READ case. KEPT leaves the table in memory as it was,
    // and RESTORE writes that table back to the file.
    switch (file_.load([&](const StreamRecord* top) { loaded = read(top); })) {
    case SavedFile::Loaded::READ: list_ = std::move(loaded); break;
    case SavedFile::Loaded::DEFAULTS: clear(); break;
    case SavedFile::Loaded::KEPT: break;
    case SavedFile::Loaded::RESTORE: Save(); break;
    }
}

void Scores::Save() {
    file_.save([&](ObjectStreamWriter& out) { write(out, list_); });
}

void Scores::clear() {
    list_ = SavedList<Score>();
    list_.add(Score("Tobbel", 750000, "07:35:08", 5));
    list_.add(Score("Crumpet", 500000, "05:15:16", 1));
    list_.add(Score("Fizzwick", 250000, "03:20:45", 6));
    Save();
}

void Scores::sort() {
    std::stable_sort(list_.items().begin(), list_.items().end(),
                     [](const Score& a, const Score& b) { return a.compareTo(b) < 0; });
}

void Scores::setScore(const std::string& name, int score, double playTime, int character) {
    Load();
    std::string text = Config::FormatTime(secondsOf(playTime));
    bool updated = false;
    // Every entry whose name matches is overwritten, not only the first. An updated table is not
    // re-sorted here; getScores sorts it when it is shown.
    for (Score& entry : list_.items()) {
        if (Strings::equalsIgnoreCase(entry.getName(), name)) {
            entry.updateScore(score, text);
            updated = true;
        }
    }
    if (!updated) {
        list_.add(Score(name, score, text, character));
        // The new entry goes last, so the stable sort puts it behind any equal score and it is the
        // first to be dropped. For example, 750000, 500000, 250000 plus a new 300000 sorts to four
        // entries, and removeAt(3) drops 250000; a new 100000 would drop itself.
        sort();
        while (list_.size() > size) list_.removeAt(size);
    }
    Save();
}

const std::vector<Score>& Scores::getScores() {
    Load();
    sort();
    return list_.items();
}

bool Scores::valueExists(const std::string& name) const {
    return std::any_of(list_.items().begin(), list_.items().end(),
                       [&](const Score& s) { return Strings::equalsIgnoreCase(s.getName(), name); });
}

void Scores::Dump() {
    Load();
    std::string line;
    for (const Score& s : list_.items()) {
        line += "\nname:" + s.getName() + ", playtime:" + s.getPlayTime() + ", score:" + std::to_string(s.getScore()) +
                ", char:" + std::to_string(s.getCharacter());
    }
    std::cout << line << std::endl;
}

void Scores::write(ObjectStreamWriter& out, const SavedList<Score>& list) {
    SavedObjects::writeList(out, list, [](ObjectStreamWriter& w, const Score& s) {
        w.beginObject(StreamClass::score());
        w.writeInt(s.getCharacter());
        w.writeInt(s.getScore());
        w.writeString(s.getName());
        w.writeString(s.getPlayTime());
    });
}

SavedList<Score> Scores::read(const StreamRecord* record) {
    return SavedObjects::readList<Score>(record, [](const StreamRecord* r) {
        const StreamClass& cls = StreamClass::score();
        // Fields are read by name, so their order in the stream need not match the constructor's.
        // An element that is null or not a score throws, and the whole read fails.
        if (!r || !r->isObjectOf(cls)) throw StreamFormatException("list element is no score");
        return Score(r->stringField(cls, "name"), r->intField(cls, "score"), r->stringField(cls, "play_time"),
                     r->intField(cls, "character"));
    });
}

}  // namespace kx
