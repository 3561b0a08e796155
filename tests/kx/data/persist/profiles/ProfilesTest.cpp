// Profiles: adding, deleting, the grant-once rules and the end of a level.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>

#include "kx/data/UserData.h"
#include "kx/data/persist/WorkedExamples.h"
#include "support/ChildProcess.h"

namespace {

using namespace kx;
using Values = std::vector<int32_t>;

// Finds a SavedVector member by name through the name-to-member table Profile::lists(). An unknown
// name throws invalid_argument, so a misspelt list name in a case fails instead of comparing
// against nothing.
const SavedVector& list(const Profile& p, const std::string& name) {
    for (const auto& [n, member] : Profile::lists()) {
        if (n == name) return p.*member;
    }
    throw std::invalid_argument(name);
}

// Copies the pending messages in index order, 0 to messagCount() - 1, as KIND~CONSTANT strings so
// that whole queues can be compared.
std::vector<std::string> queue() {
    std::vector<std::string> out;
    for (int i = 0; i < Config::profiles->messagCount(); ++i) out.push_back(Config::profiles->getMessage(i));
    return out;
}

TEST(ProfilesTest, ANewProfileIsCurrentAndStartsAtTheFirstLevelAndZone) {
    kxtest::UserData data;
    // Adding the first profile writes profiles.dat and makes the profile current: a fresh Options
    // read from the folder sees default profile 0.
    Config::profiles->add("Pip", 3);
    EXPECT_EQ(data.bytes("profiles.dat"), kxtest::newProfileFile());
    EXPECT_EQ(Options(data.folder().string()).getDefaultProfile(), 0);
    std::shared_ptr<Profile> p = Config::profiles->getDefault();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->id, 0);
    for (const auto& [name, member] : Profile::lists()) {
        // Only the level and zone lists (lvl*, zon*) start with the first entry 0; badges, games,
        // tutor and story start empty.
        bool reached = std::string(name).starts_with("lvl") || std::string(name).starts_with("zon");
        EXPECT_EQ(((*p).*member).values(), reached ? Values{0} : Values{}) << name;
    }
    // No badges are held, so the share is 0%.
    EXPECT_EQ(p->completed(), "0%");
}

TEST(ProfilesTest, DeletingMovesTheOthersDownAndLeavesNoneCurrent) {
    kxtest::UserData data;
    for (const char* name : {"Ann", "Bob", "Cid"}) Config::profiles->add(name, 1);
    // deleteIdx holds the index chosen for deletion; delete_ resets it to -1, as checked below.
    Config::deleteIdx = 0;
    Config::profiles->delete_(0);
    auto& reread = Config::profiles->getProfiles();
    ASSERT_EQ(reread.size(), 2u);
    EXPECT_EQ(reread[0]->name, "Bob");
    // Ids are not renumbered: Bob keeps id 1 and Cid keeps id 2, though their positions drop to 0
    // and 1.
    EXPECT_EQ(reread[0]->id, 1);
    EXPECT_EQ(reread[1]->name, "Cid");
    EXPECT_EQ(reread[1]->id, 2);
    EXPECT_EQ(Config::deleteIdx, -1);
    // Deleting leaves no profile current, both in memory and in options.dat, where the default
    // goes back to -1.
    EXPECT_EQ(Config::profiles->getDefault(), nullptr);
    EXPECT_EQ(Options(data.folder().string()).getDefaultProfile(), -1);
    // valueExists matches names regardless of case, so "cID" finds Cid, while the deleted Ann is
    // gone.
    EXPECT_TRUE(Config::profiles->valueExists("cID"));
    EXPECT_FALSE(Config::profiles->valueExists("Ann"));
    // An index the list no longer has names no profile.
    Config::options->setDefaultProfile(2);
    // setDefaultProfile(2) points past the end of the two-element list, and getDefault returns
    // nullptr rather than failing.
    EXPECT_EQ(Config::profiles->getDefault(), nullptr);
}

TEST(ProfilesTest, AProfileHandedOutOutlivesARereadButIsNoLongerTheListsElement) {
    kxtest::UserData data;
    Config::profiles->add("Pip", 3);
    Config::profiles->add("Quill", 1);
    auto held = Config::profiles->getDefault();
    ASSERT_NE(held, nullptr);
    // Changed on the held object only; nothing saves it here.
    held->score = 42;                  // in memory only
    std::shared_ptr<Profile> first = Config::profiles->get(0);
    // getProfiles() rereads the file and fills the list with new Profile objects; shared_ptrs
    // handed out before keep the old objects alive.
    Config::profiles->getProfiles();  // reread
    EXPECT_EQ(held->name, "Quill");
    EXPECT_EQ(held->score, 42);
    EXPECT_EQ(first->name, "Pip");
    // get(0) now hands out the new object, so the pointer taken before the reread differs from it.
    EXPECT_NE(first, Config::profiles->get(0));
    auto current = Config::profiles->getDefault();
    ASSERT_NE(current, nullptr);
    // The current profile is a different object from held, read from a file that never saw score
    // 42.
    EXPECT_NE(&*current, &*held);
    EXPECT_EQ(current->score, 0) << "the file never held the change";
    // A change to the old profile reaches neither the list nor the file.
    held->score = 7;
    // Save writes the list's objects, so held's 7 stays out of the file and the list keeps 0.
    Config::profiles->Save();
    EXPECT_EQ(Config::profiles->getDefault()->score, 0);
}

TEST(ProfilesTest, EachGrantHappensOnceWithItsMessage) {
    struct Case {
        // Each case names a Profiles grant member, the list it fills, the constant granted and the
        // single message it must queue.
        void (Profiles::*grant)(D);
        const char* list;
        D constant;
        const char* message;
    } cases[] = {
        {&Profiles::setAchEndurComplete, "achEndur", D::ACH_ZONE3, "ACHM~ACH_ZONE3"},
        {&Profiles::setAchGlobalComplete, "achGlobal", D::SPIDER, "GLOB~SPIDER"},
        {&Profiles::setAchMatch3Complete, "achMatch3", D::ACH_ZONE0, "ACHM~ACH_ZONE0"},
        {&Profiles::setAchPuzzleComplete, "achPuzzle", D::ACH_ZONE6, "ACHM~ACH_ZONE6"},
        {&Profiles::setAchSinsComplete, "achSins", D::LOCKED, "SINS~LOCKED"},
        {&Profiles::setAchSpecEndurComplete, "achSpecEndur", D::SPECIAL_SWAPS, "LOCK~SPECIAL_SWAPS"},
        {&Profiles::setAchSpecMatch3Complete, "achSpecMatch3", D::GODS_HAND, "LOCK~GODS_HAND"},
        {&Profiles::openGame, "games", D::PUZZLE, "GAMES~PUZZLE"},
        {&Profiles::showTutor, "tutor", D::TUTOR_M3_16, "TUTOR~TUTOR_M3_16"},
        {&Profiles::showMessage, "story", D::CONV_STORY30, "STRY~CONV_STORY30"},
    };
    for (const auto& c : cases) {
        // Each case gets its own user data and a single new profile, so exactly one message is
        // expected after two identical grants.
        kxtest::UserData data;
        Profiles& profiles = *Config::profiles;
        profiles.add("Pip", 3);
        (profiles.*c.grant)(c.constant);
        (profiles.*c.grant)(c.constant);
        // The second call changed nothing: the constant's idx appears once.
        EXPECT_EQ(list(*profiles.getDefault(), c.list).values(), Values{c.constant.idx}) << c.list;
        EXPECT_EQ(queue(), std::vector<std::string>{c.message}) << c.list;
        // Written at once: a fresh read of the file holds it.
        EXPECT_EQ(list(*profiles.getProfiles()[0], c.list).values(), Values{c.constant.idx}) << c.list;
        // Held already: nothing changes, so nothing is written.
        std::filesystem::remove(data.file("profiles.dat"));
        (profiles.*c.grant)(c.constant);
        // Had the grant rewritten the file, profiles.dat would exist again.
        EXPECT_FALSE(std::filesystem::exists(data.file("profiles.dat"))) << c.list;
    }
}

TEST(ProfilesTest, ShowMessageOfNullChangesAndWritesNothing) {
    kxtest::UserData data;
    Config::profiles->add("Pip", 3);
    // The file is removed first, so any write by showMessage would show up as a new file.
    std::filesystem::remove(data.file("profiles.dat"));
    Config::profiles->showMessage(D::NULL_);
    EXPECT_FALSE(std::filesystem::exists(data.file("profiles.dat")));
    EXPECT_EQ(Config::profiles->getDefault()->story.size(), 0u);
    // NULL_ is skipped entirely: no story entry is added and no message is queued.
    EXPECT_EQ(Config::profiles->messagCount(), 0);
}

// completed() rounds the held badges out of 47 to a whole percent. 1/47 = 2.1% gives 2%, 23/47 =
// 48.9% gives 49%, and 24/47 = 51.1% gives 51%; the 23 case shows that it rounds rather than
// truncates.
TEST(ProfilesTest, CompletedRoundsTheShareOfTheBadges) {
    struct Case {
        int badges;
        const char* text;
    } cases[] = {{0, "0%"}, {1, "2%"}, {23, "49%"}, {24, "51%"}, {47, "100%"}};
    for (const auto& c : cases) {
        Profile p(0, "Pip", 3);
        SavedVector* badgeLists[] = {&p.achMatch3, &p.achSins, &p.achPuzzle, &p.achSpecMatch3,
                                     &p.achSpecEndur, &p.achEndur, &p.achGlobal};
        // Badge i goes to list i % 7 as value i / 7, so no list holds a duplicate; 23 badges give
        // four to the first two lists and three to each of the rest.
        for (int i = 0; i < c.badges; ++i) badgeLists[i % 7]->add(i / 7);
        EXPECT_EQ(p.completed(), c.text) << c.badges;
    }
}

TEST(ProfilesTest, ByPassAchsGrantsAllBadges) {
    kxtest::UserData data;
    Config::profiles->add("Pip", 3);
    // byPassAchs grants every badge, 47 in all, queuing one message each; 8 sins badges and 6
    // special endurance badges are among them.
    Config::profiles->byPassAchs();
    const Profile& p = *Config::profiles->getDefault();
    EXPECT_EQ(p.completed(), "100%");
    EXPECT_EQ(Config::profiles->cntAchSins(p), 8);
    EXPECT_EQ(Config::profiles->cntAchSpecEndur(p), 6);
    EXPECT_EQ(Config::profiles->messagCount(), 47);
    // byPassMsgs adds 55 story entries and queues their messages after the 47 badge messages, so
    // indices 47 through 101 hold them.
    Config::profiles->byPassMsgs();
    EXPECT_EQ(p.story.size(), 55u);
    EXPECT_EQ(Config::profiles->getMessage(47), "STRY~CONV_INTRO_MATCH3");
    EXPECT_EQ(Config::profiles->getMessage(47 + 54), "STRY~CONV_STORY66");
}

// One scripted level end: the game's mode and level, the statistics of the level, what the profile
// held before, and what the end must leave behind.
TEST(ProfilesTest, TotalsStopAtTheLargestValueTheFileHolds) {
    // Each total starts near the int32 maximum and the level adds to it. The file must hold MAX,
    // not a wrapped value: score MAX - 10 plus 500 stays at MAX.
    constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
    kxtest::UserData data;
    Config::MODUS = D::MATCH3;
    Config::profiles->add("Pip", 3);
    Profile& p = *Config::profiles->getDefault();
    p.score = MAX - 10;
    p.tilesLeft = MAX;
    p.tilesBroken = MAX - 1;
    p.biggestCascade = MAX - 2;
    p.specialsUsed = MAX;
    // Statistics is a process-wide singleton, so reset() clears whatever an earlier test left
    // before the level's values are set.
    Statistics& s = Statistics::getInstance();
    s.reset();
    s.score = 500;
    s.tilesLeft = 3;
    s.tilesBroken = 2;
    s.biggestCascade = 4;
    s.specialsUsed = 1;
    LevelDescriptor level;
    level.LEVEL = D::LEVEL2;
    level.ZONE = D::ZONE0;
    // A won level (gameOver false) adds the level's statistics to the profile and writes it.
    s.postRender(level, false);
    // Load rereads profiles.dat so the checks below see the file, not the in-memory profile.
    Config::profiles->Load();
    const Profile& file = *Config::profiles->getProfiles().at(0);
    EXPECT_EQ(file.score, MAX);
    EXPECT_EQ(file.tilesLeft, MAX);
    EXPECT_EQ(file.tilesBroken, MAX);
    EXPECT_EQ(file.biggestCascade, MAX);
    EXPECT_EQ(file.specialsUsed, MAX);
}

struct LevelEnd {
    const char* what;
    D modus;
    D level;
    D zone;
    bool jigsaw;  // zoneDone: the jigsaw play state's own road
    bool gameOver;
    // NULL_ means the level grants no achievement, special or game.
    D newAchievement = D::NULL_;
    D newSpecial = D::NULL_;
    D newGame = D::NULL_;
    int levelScore = 0;
    // Seconds the level took; a lost level adds none to the profile, as the lost-puzzle case
    // checks.
    double levelSeconds = 0;
    int levelTilesBroken = 0;
    // Runs on the fresh current profile before the level ends, to seed totals or entries that are
    // already held.
    std::function<void(Profile&)> before = [](Profile&) {};
    // The whole queue, in order, after the level end.
    std::vector<std::string> messages;
    // Only the named lists are checked, each both in memory and in the file.
    std::map<std::string, Values> lists;
    // The score total expected in the file; a lost level adds nothing to it.
    int profileScore = 0;
    // Extra checks that run on the profile as read back from the file.
    std::function<void(const Profile&)> after = [](const Profile&) {};
};

TEST(ProfilesTest, LevelEnds) {
    // A win appends the level and the next one, so lvlMatch3 goes from {0} to {0, 0, 1}. 17000 s
    // plus 999 s stays below 18000 and earns nothing, while plus 1000 reaches it. Tiles 9990 plus
    // 10 reach 10000. Score 999999 plus 1 reaches a million; with entry 3 already in achGlobal,
    // only GLOB~SCORE is queued and 0 is appended after the 3.
    const LevelEnd cases[] = {
        {.what = "match-three win",
         .modus = D::MATCH3, .level = D::LEVEL0, .zone = D::ZONE0, .jigsaw = false, .gameOver = false,
         .levelScore = 500,
         .messages = {"CLEAR~LEVEL0"},
         .lists = {{"lvlMatch3", {0, 0, 1}}, {"zonMatch3", {0}}},
         .profileScore = 500},
        {.what = "match-three win twice appends again",
         .modus = D::MATCH3, .level = D::LEVEL0, .zone = D::ZONE0, .jigsaw = false, .gameOver = false,
         .before = [](Profile& p) { p.lvlMatch3.add(0); p.lvlMatch3.add(1); },
         .messages = {"CLEAR~LEVEL0"},
         .lists = {{"lvlMatch3", {0, 0, 1, 0, 1}}}},
        {.what = "bonus and mode before the level-cleared message",
         .modus = D::MATCH3, .level = D::LEVEL34, .zone = D::ZONE3, .jigsaw = false, .gameOver = false,
         .newSpecial = D::SPECIAL_BOM, .newGame = D::ENDUR,
         .messages = {"LOCK~SPECIAL_BOM", "GAMES~ENDUR", "CLEAR~LEVEL34"},
         .lists = {{"lvlMatch3", {0, 34, 35}}, {"achSpecMatch3", {0}}, {"games", {116}}}},
        {.what = "puzzle jigsaw completes zone 2",
         .modus = D::PUZZLE, .level = D::LEVEL29, .zone = D::ZONE2, .jigsaw = true, .gameOver = false,
         .newAchievement = D::ACH_ZONE2, .levelScore = 1000,
         .messages = {"ACHM~ACH_ZONE2", "CLEAR~LEVEL29"},
         .lists = {{"zonPuzzle", {0, 2, 3}}, {"lvlPuzzle", {0, 29, 30}}, {"achPuzzle", {2}}},
         .profileScore = 1000},
        {.what = "achievement already held: only the level-cleared message",
         .modus = D::PUZZLE, .level = D::LEVEL29, .zone = D::ZONE2, .jigsaw = true, .gameOver = false,
         .newAchievement = D::ACH_ZONE2,
         .before = [](Profile& p) { p.achPuzzle.add(2); },
         .messages = {"CLEAR~LEVEL29"},
         .lists = {{"achPuzzle", {2}}}},
        {.what = "the last jigsaw ends with the closing conversation",
         .modus = D::MATCH3, .level = D::LEVEL69, .zone = D::ZONE6, .jigsaw = true, .gameOver = false,
         .newAchievement = D::ACH_ZONE6,
         .messages = {"ACHM~ACH_ZONE6", "CLEAR~LEVEL69", "STRY~CONV_END_MATCH3"},
         .lists = {{"zonMatch3", {0, 6, 7}}, {"lvlMatch3", {0, 69, 70}}, {"achMatch3", {6}}, {"story", {1}}}},
        {.what = "endurance level 69 closes with its own conversation",
         .modus = D::ENDUR, .level = D::LEVEL69, .zone = D::ZONE6, .jigsaw = false, .gameOver = false,
         .messages = {"CLEAR~LEVEL69", "STRY~CONV_END_ENDUR"},
         .lists = {{"lvlEndur", {0, 69, 70}}, {"story", {5}}}},
        {.what = "endurance: global achievements found first come before the level's grants",
         .modus = D::ENDUR, .level = D::LEVEL24, .zone = D::ZONE2, .jigsaw = false, .gameOver = false,
         .newGame = D::PUZZLE, .levelTilesBroken = 10,
         .before = [](Profile& p) { p.tilesBroken = 9990; },
         .messages = {"GLOB~TILES_BROKEN", "GAMES~PUZZLE", "CLEAR~LEVEL24"},
         .lists = {{"achGlobal", {1}}, {"games", {115}}},
         .after = [](const Profile& p) { EXPECT_EQ(p.tilesBroken, 10000); }},
        {.what = "lost endurance level: nothing added, game over after the global achievements",
         .modus = D::ENDUR, .level = D::LEVEL5, .zone = D::ZONE0, .jigsaw = false, .gameOver = true,
         .levelScore = 900,
         .before = [](Profile& p) { p.score = 1000000; },
         .messages = {"GLOB~SCORE", "GLOB~HIGHSCORE", "GAME_OVER_ENDUR~LEVEL5"},
         .lists = {{"lvlEndur", {0}}, {"achGlobal", {0, 3}}},
         .profileScore = 1000000},
        {.what = "lost puzzle level: only the game over",
         .modus = D::PUZZLE, .level = D::LEVEL3, .zone = D::ZONE0, .jigsaw = false, .gameOver = true,
         .levelScore = 900, .levelSeconds = 30,
         .messages = {"GAME_OVER_PUZZLE~LEVEL3"},
         .lists = {{"lvlPuzzle", {0}}},
         .after = [](const Profile& p) { EXPECT_EQ(p.playTime, 0.0); }},
        {.what = "17,999 seconds played: no time achievement",
         .modus = D::MATCH3, .level = D::LEVEL1, .zone = D::ZONE0, .jigsaw = false, .gameOver = false,
         .levelSeconds = 999,
         .before = [](Profile& p) { p.playTime = 17000; },
         .messages = {"CLEAR~LEVEL1"},
         .lists = {{"achGlobal", {}}}},
        {.what = "18,000 seconds played: the time achievement",
         .modus = D::MATCH3, .level = D::LEVEL1, .zone = D::ZONE0, .jigsaw = false, .gameOver = false,
         .levelSeconds = 1000,
         .before = [](Profile& p) { p.playTime = 17000; },
         .messages = {"GLOB~TIME_PLAYED", "CLEAR~LEVEL1"},
         .lists = {{"achGlobal", {4}}}},
        {.what = "a million points: score and best high score, once",
         .modus = D::MATCH3, .level = D::LEVEL2, .zone = D::ZONE0, .jigsaw = false, .gameOver = false,
         .levelScore = 1,
         .before = [](Profile& p) { p.score = 999999; p.achGlobal.add(3); },
         .messages = {"GLOB~SCORE", "CLEAR~LEVEL2"},
         .lists = {{"achGlobal", {3, 0}}},
         .profileScore = 1000000},
    };
    for (const auto& c : cases) {
        kxtest::UserData data;
        // Config::MODUS is global and the level end reads the mode from it, so each case sets it
        // before adding the profile.
        Config::MODUS = c.modus;
        Config::profiles->add("Pip", 3);
        // getDefault() gives the current profile, which is the one just added.
        c.before(*Config::profiles->getDefault());
        Statistics& s = Statistics::getInstance();
        // Reset first so that only the case's score, seconds and tiles feed the level end.
        s.reset();
        s.score = c.levelScore;
        s.playTime = c.levelSeconds;
        s.tilesBroken = c.levelTilesBroken;
        LevelDescriptor level;
        level.LEVEL = c.level;
        level.ZONE = c.zone;
        level.NEW_ACHIEVEMENT = c.newAchievement;
        level.NEW_SPECIAL = c.newSpecial;
        level.NEW_GAME = c.newGame;
        // A finished jigsaw takes its own road: the stop watch stops and syncStatsLevel runs
        // directly, without postRender.
        if (c.jigsaw) {
            s.stopWatch();
            Config::profiles->syncStatsLevel(level, true, false);
        } else {
            s.postRender(level, c.gameOver);
            EXPECT_TRUE(s.postRender_) << c.what;
        }
        if (c.gameOver) {
            // Game over clears the level score in the statistics.
            EXPECT_EQ(s.score, 0) << c.what;
        }
        EXPECT_EQ(queue(), c.messages) << c.what;
        // The file holds what memory holds.
        Profile memory = *Config::profiles->getDefault();
        const Profile& file = *Config::profiles->getProfiles().at(0);
        for (const auto& [name, values] : c.lists) {
            EXPECT_EQ(list(memory, name).values(), values) << c.what << ": " << name;
            EXPECT_EQ(list(file, name).values(), values) << c.what << ": " << name << " in the file";
        }
        EXPECT_EQ(file.score, c.profileScore) << c.what;
        // Play time matches between memory and file, whatever the level added.
        EXPECT_EQ(file.playTime, memory.playTime) << c.what;
        c.after(file);
        // The high scores carry the profile's totals whenever they made the table.
        bool listed = false;
        // A profile reaches the table only on a win whose total exceeds 250000, the lowest default
        // entry. Its row carries the profile's total score and its play time formatted by
        // Config::FormatTime.
        for (const Score& e : Config::scores->getScores()) {
            if (e.getName() == "Pip") {
                listed = true;
                EXPECT_EQ(e.getScore(), file.score) << c.what;
                EXPECT_EQ(e.getPlayTime(), Config::FormatTime(int(file.playTime))) << c.what;
            }
        }
        EXPECT_EQ(listed, !c.gameOver && file.score > 250000) << c.what;
    }
}

// A hand-edited "profiles.dat" whose vectors grow by a huge step: every array exactly full, so the first
// grant grows one. The game loads it at once, the grant neither freezes it nor writes a file larger than a
// load reads, the file it writes is about as large as without the step, and it reads back.
TEST(ProfilesTest, AHugeGrowthStepInTheFileMakesNoFileTooLargeToReadBack) {
    // Set by the step-0 run, which comes first in the list, so every later step compares against
    // it.
    std::uintmax_t withoutStep = 0;
    // The step 0 first: the game's own file, the measure of the others.
    for (int32_t step : {int32_t(0), int32_t(2000000), SavedVector::MAX_CAPACITY - 1, int32_t(70000000),
                         std::numeric_limits<int32_t>::max()}) {
        SCOPED_TRACE(step);
        kxtest::UserData data(false);
        std::filesystem::create_directories(data.folder());
        Profile pip(0, "Pip", 3);
        for (const auto& [name, member] : Profile::lists()) {
            const SavedVector& v = pip.*member;
            // Each list keeps its elements and size and takes the given growth step.
            pip.*member = SavedVector(v.elements(), int32_t(v.size()), step);
        }
        ObjectStreamWriter out;
        Profiles::write(out, SavedList<Profile>({pip}, 10));
        kxtest::writeFile(data.file("profiles.dat"), out.bytes());
        // Makes Pip current so that the grant in the child process lands on it.
        Options(data.folder().string()).setDefaultProfile(0);

        // Each in a game of its own, which ends within the bound or is stopped.
        const int loaded = kxtest::waitChildFor(kxtest::startChild([&] {
                                                    Profiles profiles(data.folder().string());
                                                    return profiles.getProfiles().size() == 1 ? 0 : 1;
                                                }),
                                                std::chrono::seconds(1));
        EXPECT_EQ(loaded, 0) << "the load did not end within 1 s";
        const int granted = kxtest::waitChildFor(kxtest::startChild([&] {
                                                     Config::getInstance().loadOptions();
                                                     Config::profiles->setAchSinsComplete(D::SLOTH);
                                                     return 0;
                                                 }),
                                                 std::chrono::seconds(10));
        ASSERT_EQ(granted, 0) << "the grant did not end within 10 s";

        const std::uintmax_t size = std::filesystem::file_size(data.file("profiles.dat"));
        EXPECT_LT(size, SavedFile::MAX_FILE_BYTES);
        // One added element fits well inside 64 bytes over the hand-made file.
        EXPECT_LT(size, out.bytes().size() + 64) << "the grown vector takes the default growth";
        if (step == 0) withoutStep = size;
        EXPECT_LE(size, withoutStep + 4096) << "within a few kilobytes of the file without a step";
        Profiles reread(data.folder().string());
        ASSERT_EQ(reread.getProfiles().size(), 1u) << "read back, not set aside";
        const Profile& p = *reread.get(0);
        EXPECT_EQ(p.achSins.values(), Values{D::SLOTH.idx});
        EXPECT_EQ(p.achSins.capacity(), 1) << "an empty array doubled, at least one slot";
        // The step read from the file is kept as the increment, though the growth itself did not
        // use it.
        EXPECT_EQ(p.achSins.capacityIncrement(), step);
        EXPECT_FALSE(std::filesystem::exists(data.file("profiles.dat.bad.1")));
    }
}

}  // namespace
