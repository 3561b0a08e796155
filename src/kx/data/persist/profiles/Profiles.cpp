/*
 * The list of profiles is kept in memory as shared pointers and mirrored to profiles.dat. Progress
 * is recorded against the current profile, which is the one the options name by index. Level
 * results come in through syncStatsLevel, which adds totals and then passes control to the mode's
 * handler; levelWon and grantOnce record reached levels, badges and messages, queueing "KIND~WHAT"
 * strings on stack_ and saving after each change. A successful save releases any options save held
 * back for the profiles.
 */
#include "kx/data/persist/profiles/Profiles.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "kx/data/Config.h"
#include "kx/data/Statistics.h"
#include "kx/data/persist/SavedObjects.h"
#include "kx/utils/Strings.h"

namespace kx {

// The sixteen vectors of one profile, grown as far as they grow, still make a file a load reads.
static_assert(16 * int64_t(SavedVector::MAX_CAPACITY) <= int64_t(SavedFile::MAX_FILE_BYTES / 2));

namespace {
// A total stops at the largest (or smallest) value the file's 32-bit field holds instead of wrapping round.
int32_t plus(int32_t a, int32_t b) {
    int64_t sum = int64_t(a) + int64_t(b);
    // Example: INT32_MAX plus 1 gives INT32_MAX, not a negative total.
    return int32_t(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

// Loads at once, so the list is ready (or the default file written) when construction ends.
Profiles::Profiles(const std::string& folder, std::weak_ptr<SaveFolderLock> lock)
    : file_(folder + "/" + FILE_NAME, std::move(lock)) {
    Load();
}

void Profiles::Load() {
    SavedList<Profile> loaded;
    switch (file_.load([&](const StreamRecord* top) { loaded = read(top); })) {
    case SavedFile::Loaded::READ: {
        std::vector<std::shared_ptr<Profile>> items;
        // Loaded profiles are moved into shared pointers, and the list keeps the capacity it was
        // read with, so a later save writes the same capacity back.
        for (Profile& p : loaded.items()) items.push_back(std::make_shared<Profile>(std::move(p)));
        list_ = SavedList<std::shared_ptr<Profile>>(std::move(items), loaded.capacity());
        break;
    }
    case SavedFile::Loaded::DEFAULTS:
        // An empty list is written at once, so the file exists from the first run.
        list_ = SavedList<std::shared_ptr<Profile>>();
        Save();
        break;
    case SavedFile::Loaded::KEPT: break;
    case SavedFile::Loaded::RESTORE: Save(); break;
    }
}

void Profiles::Save() {
    const bool written = file_.save([&](ObjectStreamWriter& out) {
        SavedObjects::writeList(out, list_,
                                [](ObjectStreamWriter& w, const std::shared_ptr<Profile>& p) { writeProfile(w, *p); });
    });
    // The options may have held a save until this file held the profile they name; they are
    // written only when this write worked.
    if (written && Config::options) Config::options->saveHeld();
}

std::vector<std::shared_ptr<Profile>>& Profiles::getProfiles() {
    // Load runs before every return of the list, so callers get whatever state Load leaves.
    Load();
    return list_.items();
}

std::shared_ptr<Profile> Profiles::getDefault() {
    int index = Config::options ? Config::options->getDefaultProfile() : -1;
    // No options, -1, or an index past the end all mean there is no current profile.
    if (index < 0 || std::size_t(index) >= list_.size()) return nullptr;
    return list_[std::size_t(index)];
}

void Profiles::add(const std::string& name, int character) {
    // The id is the count before the add, which is the new profile's index.
    int id = int(list_.size());
    list_.add(std::make_shared<Profile>(id, name, character));
    // The list first: the options may name the new profile only once the file holds it.
    Save();
    // The profiles were saved just before this call, so the options save that setDefaultProfile
    // makes is not held if that profile save worked.
    if (Config::options) Config::options->setDefaultProfile(id);
}

void Profiles::delete_(int index) {
    list_.removeAt(std::size_t(index));
    Config::deleteIdx = -1;
    // The default is cleared before the save: removeAt shifts the indices of later profiles, and
    // with -1 the options save never waits on the profiles.
    if (Config::options) Config::options->setDefaultProfile(-1);
    Save();
}

bool Profiles::valueExists(const std::string& name) const {
    // Names are compared case-insensitively, so "Ann" and "ANN" count as the same name.
    return std::any_of(list_.items().begin(), list_.items().end(),
                       [&](const std::shared_ptr<Profile>& p) { return Strings::equalsIgnoreCase(p->name, name); });
}

void Profiles::grantOnce(SavedVector Profile::*list, D kind, D c) {
    // The rules run only while a profile is current; without one there is nothing to grant.
    std::shared_ptr<Profile> p = getDefault();
    if (!p) return;
    // The boards check their tutorial pages every frame: a grant already held writes nothing.
    if (((*p).*list).contains(c.idx)) return;
    ((*p).*list).add(c.idx);
    // The message is queued only for a new grant, then the profile is saved.
    addMessage(kind, c);
    Save();
}

// Each setter pairs a badge list with the message kind shown for it; both special lists use LOCK.
void Profiles::setAchEndurComplete(D c) { grantOnce(&Profile::achEndur, D::ACHM, c); }
void Profiles::setAchGlobalComplete(D c) { grantOnce(&Profile::achGlobal, D::GLOB, c); }
void Profiles::setAchMatch3Complete(D c) { grantOnce(&Profile::achMatch3, D::ACHM, c); }
void Profiles::setAchPuzzleComplete(D c) { grantOnce(&Profile::achPuzzle, D::ACHM, c); }
void Profiles::setAchSinsComplete(D c) { grantOnce(&Profile::achSins, D::SINS, c); }
void Profiles::setAchSpecEndurComplete(D c) { grantOnce(&Profile::achSpecEndur, D::LOCK, c); }
void Profiles::setAchSpecMatch3Complete(D c) { grantOnce(&Profile::achSpecMatch3, D::LOCK, c); }
void Profiles::openGame(D c) { grantOnce(&Profile::games, D::GAMES, c); }
void Profiles::showTutor(D c) { grantOnce(&Profile::tutor, D::TUTOR, c); }

void Profiles::showMessage(D c) {
    // NULL_ marks no conversation, so nothing is granted or queued for it.
    if (c == D::NULL_) return;
    grantOnce(&Profile::story, D::STRY, c);
}

void Profiles::checkGlobalAchievements() {
    std::shared_ptr<Profile> p = getDefault();
    if (!p) return;
    // Each threshold badge goes through grantOnce, so checking again after it is earned writes
    // nothing.
    if (p->score >= 1000000) setAchGlobalComplete(D::SCORE);
    if (p->tilesBroken >= 10000) setAchGlobalComplete(D::TILES_BROKEN);
    if (p->specialsUsed >= 1000) setAchGlobalComplete(D::SPECIALS_USED);
    if (Config::scores) {
        const auto& table = Config::scores->getScores();
        int best = p->score;
        // Ties count: the badge is granted when no score in the table is higher, and it is granted
        // too when the table is empty.
        if (std::none_of(table.begin(), table.end(), [&](const Score& s) { return s.getScore() > best; }))
            setAchGlobalComplete(D::HIGHSCORE);
    }
    // playTime is in seconds, so 18000 is five hours.
    if (p->playTime >= 18000) setAchGlobalComplete(D::TIME_PLAYED);
}

void Profiles::syncStatsLevel(const LevelDescriptor& game, bool zoneDone, bool gameOver) {
    Statistics& s = Statistics::getInstance();
    if (gameOver) {
        // On game over the level's score is dropped and no totals are added, but the mode handler
        // below still runs.
        s.score = 0;
    } else if (std::shared_ptr<Profile> p = getDefault()) {
        p->score = plus(p->score, s.score);
        p->tilesLeft = plus(p->tilesLeft, s.tilesLeft);
        p->tilesBroken = plus(p->tilesBroken, s.tilesBroken);
        p->playTime += s.playTime;
        p->biggestCascade = plus(p->biggestCascade, s.biggestCascade);
        p->specialsUsed = plus(p->specialsUsed, s.specialsUsed);
        // The score table gets the profile's running totals, not the single level's.
        if (Config::scores) Config::scores->setScore(p->name, p->score, p->playTime, p->character);
        Save();
    }
    // A mode other than these three gets only the totals above.
    if (Config::MODUS == D::MATCH3) {
        Match3Complete(game, zoneDone, gameOver);
    } else if (Config::MODUS == D::PUZZLE) {
        PuzzleComplete(game, zoneDone, gameOver);
    } else if (Config::MODUS == D::ENDUR) {
        EndurComplete(game, zoneDone, gameOver);
    }
}

void Profiles::levelWon(Profile& p, const LevelDescriptor& game, bool zoneDone, const ModeRules& mode) {
    // Adding both the cleared index and the next one marks the following zone and level as
    // reached; add does not check for duplicates.
    if (zoneDone) {
        (p.*mode.zones).add(game.ZONE.idx);
        (p.*mode.zones).add(game.ZONE.idx + 1);
    }
    (p.*mode.levels).add(game.LEVEL.idx);
    (p.*mode.levels).add(game.LEVEL.idx + 1);
    // The mode's badge setter is called through a member pointer, so one path serves all three
    // modes.
    if (game.NEW_ACHIEVEMENT != D::NULL_) (this->*mode.achievement)(game.NEW_ACHIEVEMENT);
    // Puzzle levels grant no bonus and open no mode.
    if (mode.special) {
        if (game.NEW_SPECIAL != D::NULL_) (this->*mode.special)(game.NEW_SPECIAL);
        if (game.NEW_GAME != D::NULL_) openGame(game.NEW_GAME);
    }
    // Runs after the level's grants, so totals just added can earn their global badges.
    checkGlobalAchievements();
    addMessage(D::CLEAR, game.LEVEL);
    // Clearing the level whose idx is 69 also shows the mode's closing conversation.
    if (game.LEVEL.idx == 69) showMessage(mode.closing);
}

void Profiles::Match3Complete(const LevelDescriptor& game, bool zoneDone, bool /*gameOver*/) {
    std::shared_ptr<Profile> p = getDefault();
    if (!p) return;
    // Match3 supplies a special setter, so its levels can grant bonuses and open modes; gameOver
    // is not read here.
    levelWon(*p, game, zoneDone,
             {&Profile::lvlMatch3, &Profile::zonMatch3, &Profiles::setAchMatch3Complete,
              &Profiles::setAchSpecMatch3Complete, D::CONV_END_MATCH3});
    Save();
}

void Profiles::PuzzleComplete(const LevelDescriptor& game, bool zoneDone, bool gameOver) {
    std::shared_ptr<Profile> p = getDefault();
    if (!p) return;
    if (gameOver) {
        addMessage(D::GAME_OVER_PUZZLE, game.LEVEL);
    } else {
        levelWon(*p, game, zoneDone,
                 {&Profile::lvlPuzzle, &Profile::zonPuzzle, &Profiles::setAchPuzzleComplete, nullptr, D::CONV_END_PUZZLE});
    }
    Save();
}

void Profiles::EndurComplete(const LevelDescriptor& game, bool zoneDone, bool gameOver) {
    std::shared_ptr<Profile> p = getDefault();
    if (!p) return;
    // Endurance checks the global badges even on game over, before the game-over message is
    // queued.
    checkGlobalAchievements();
    if (gameOver) {
        addMessage(D::GAME_OVER_ENDUR, game.LEVEL);
    } else {
        levelWon(*p, game, zoneDone,
                 {&Profile::lvlEndur, &Profile::zonEndur, &Profiles::setAchEndurComplete,
                  &Profiles::setAchSpecEndurComplete, D::CONV_END_ENDUR});
    }
    Save();
}

// Grants every badge through grantOnce, so without a current profile nothing happens, and each new
// grant queues a message and saves. The counts are 21 zone badges, 6 global, 8 sins and 6 in each
// special list, 47 in all, matching BADGES.
void Profiles::byPassAchs() {
    for (D zone : {D::ACH_ZONE0, D::ACH_ZONE1, D::ACH_ZONE2, D::ACH_ZONE3, D::ACH_ZONE4, D::ACH_ZONE5, D::ACH_ZONE6}) {
        setAchMatch3Complete(zone);
        setAchPuzzleComplete(zone);
        setAchEndurComplete(zone);
    }
    for (D global : {D::SCORE, D::TILES_BROKEN, D::SPECIALS_USED, D::HIGHSCORE, D::TIME_PLAYED, D::SPIDER})
        setAchGlobalComplete(global);
    for (D sin : {D::SLOTH, D::ANGER, D::ENVY, D::GLUTTONY, D::LUST, D::PRIDE, D::GREED, D::LOCKED})
        setAchSinsComplete(sin);
    for (D special : {D::SPECIAL_BOM, D::DEVILS_POTION, D::GODS_HAND, D::DEMONS_CROSS, D::FRAG_GRENADE, D::HOLY_GRAIL})
        setAchSpecMatch3Complete(special);
    for (D special :
         {D::SPECIAL_BOM, D::DEVILS_POTION, D::DEMONS_CROSS, D::FRAG_GRENADE, D::HOLY_GRAIL, D::SPECIAL_SWAPS})
        setAchSpecEndurComplete(special);
}

void Profiles::byPassMsgs() {
    // The conversations in ordinal order are exactly the order the developer run marks them in.
    for (D c : D::values()) {
        // Selects constants by the prefix of their name, so a constant added with a CONV_ name is
        // included automatically.
        if (c.name().rfind("CONV_", 0) == 0) showMessage(c);
    }
}

// A message is its kind and subject joined by "~", for example "CLEAR~" followed by the level's
// name.
void Profiles::addMessage(D kind, D what) { stack_.push_back(kind.name() + "~" + what.name()); }

void Profiles::removeMessage(D kind, D what) {
    auto it = std::find(stack_.begin(), stack_.end(), kind.name() + "~" + what.name());
    // Only the first matching entry is removed, so a message queued twice needs two removals.
    if (it != stack_.end()) stack_.erase(it);
    // The current message is cleared even when no entry matched.
    Config::curMsg = nullptr;
}

void Profiles::write(ObjectStreamWriter& out, const SavedList<Profile>& list) {
    // Writes the same list format as Save, for callers that hold plain profiles.
    SavedObjects::writeList(out, list, &writeProfile);
}

void Profiles::writeProfile(ObjectStreamWriter& w, const Profile& p) {
    const StreamClass& cls = StreamClass::profile();
    w.beginObject(cls);
    // The primitive values are written by hand in the descriptor's order; a field added there
    // needs its write added here.
    w.writeInt(p.biggestCascade);
    w.writeInt(p.character);
    w.writeInt(p.id);
    w.writeDouble(p.playTime);
    w.writeInt(p.score);
    w.writeInt(p.specialsUsed);
    w.writeInt(p.tilesBroken);
    w.writeInt(p.tilesLeft);
    // The object fields in the descriptor's order: the name among the lists.
    for (const StreamField& field : cls.fields) {
        if (field.isPrimitive()) continue;
        if (field.name == "name") {
            w.writeString(p.name);
            continue;
        }
        for (const auto& [listName, member] : Profile::lists()) {
            // Each object field name matches one entry of the list table; name is handled above.
            if (field.name == listName) SavedObjects::writeVector(w, p.*member);
        }
    }
}

SavedList<Profile> Profiles::read(const StreamRecord* record) {
    // A single table serves the whole read and is passed to every readVector call for every
    // profile.
    SavedObjects::IntegerTable integers;
    return SavedObjects::readList<Profile>(record, [&](const StreamRecord* r) {
        const StreamClass& cls = StreamClass::profile();
        if (!r || !r->isObjectOf(cls)) throw StreamFormatException("list element is no profile");
        // The constructor seeds the reached lists, but the loop below replaces every list with the
        // stored one.
        Profile p(r->intField(cls, "id"), r->stringField(cls, "name"), r->intField(cls, "character"));
        p.biggestCascade = r->intField(cls, "biggestCascade");
        p.playTime = r->doubleField(cls, "playTime");
        p.score = r->intField(cls, "score");
        p.specialsUsed = r->intField(cls, "specialsUsed");
        p.tilesBroken = r->intField(cls, "tilesBroken");
        p.tilesLeft = r->intField(cls, "tilesLeft");
        for (const auto& [listName, member] : Profile::lists())
            p.*member = SavedObjects::readVector(r->recordField(cls, listName), integers);
        return p;
    });
}

}  // namespace kx
