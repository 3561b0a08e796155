// One game per folder of saved files: games as real processes on one folder, each started the way the game
// starts (Config::loadOptions on XDG_DATA_HOME).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iostream>
#include <map>
#include <poll.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "kx/data/UserData.h"
#include "kx/data/persist/ObjectStreamReader.h"
#include "kx/data/persist/SaveFolderLock.h"
#include "kx/utils/UserFolder.h"
#include "org/brenlo/tavix/TavixException.h"
#include "support/ChildProcess.h"
#include "support/RecordingLog.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

using namespace kx;
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// What a second game answers.
enum Start { STARTED = 0, REFUSED = 1 };

// Starts a game on XDG_DATA_HOME as it is; a refusal's message goes to `message` when one is given.
int startGame(const fs::path& message = {}) {
    try {
        Config::getInstance().loadOptions();
        return STARTED;
    } catch (const tavix::TavixException& refused) {
        if (!message.empty()) std::ofstream(message) << refused.what();
        return REFUSED;
    }
}

// A one-byte signal between two processes; waiting gives up after 20 s.
class Signal {
public:
    Signal() {
        if (::pipe(fds) != 0) throw std::runtime_error("no pipe");
    }
    ~Signal() {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    void raise() { (void)!::write(fds[1], "!", 1); }
    bool await() {
        pollfd in{fds[0], POLLIN, 0};
        char c;
        return ::poll(&in, 1, 20000) == 1 && ::read(fds[0], &c, 1) == 1;
    }

private:
    int fds[2];
};

std::string textOf(const fs::path& file) {
    const Bytes bytes = kxtest::readFile(file);
    return std::string(bytes.begin(), bytes.end());
}

// A game of its own: a forked copy would share this process's hold on the lock.
int secondGame() {
    return kxtest::inChild([] {
        Config::folderLock.reset();
        return startGame();
    });
}

// What a new start would read in a folder, found without writing anything there.
struct Found {
    std::vector<std::string> profiles;
    std::set<std::string> scores;
    int current = -2;  // the options' current profile
    float sound = -1.0f;

    explicit Found(const fs::path& folder) {
        auto top = [&](const char* name, auto read) {
            const Bytes bytes = kxtest::readFile(folder / name);
            ObjectStreamReader reader(bytes.data(), bytes.size());
            return read(reader.readTop());
        };
        if (fs::exists(folder / Profiles::FILE_NAME)) {
            auto list = top(Profiles::FILE_NAME, Profiles::read);
            for (const Profile& p : list.items()) profiles.push_back(p.name);
        }
        if (fs::exists(folder / Scores::FILE_NAME)) {
            auto list = top(Scores::FILE_NAME, Scores::read);
            for (const Score& s : list.items()) scores.insert(s.getName());
        }
        if (fs::exists(folder / Options::FILE_NAME)) {
            const Option option = top(Options::FILE_NAME, Options::read);
            current = option.defaultProfile;
            sound = option.volume_sfx;
        }
    }
};

TEST(SaveFolderLockTest, ASecondGameOnTheFolderIsToldAndTouchesNothingOfTheFirst) {
    kxtest::UserData data(false);
    kxtest::TempDir scratch("kxlock");
    Signal made, saveProgress, done;
    // Game A makes Alice, lets B try its start, then wins a level and grants a badge: the progress saves.
    const pid_t first = kxtest::startChild([&] {
        if (startGame() != STARTED) return 10;
        Config::profiles->add("Alice", 1);
        made.raise();
        if (!saveProgress.await()) return 11;
        Config::MODUS = D::MATCH3;
        LevelDescriptor level;
        level.LEVEL = D::LEVEL0;
        level.ZONE = D::ZONE0;
        Config::profiles->syncStatsLevel(level, false, false);
        Config::profiles->setAchSinsComplete(D::SLOTH);
        done.raise();
        return 0;
    });
    ASSERT_TRUE(made.await());
    const std::map<std::string, Bytes> before{{"options.dat", data.bytes("options.dat")},
                                              {"scores.dat", data.bytes("scores.dat")},
                                              {"profiles.dat", data.bytes("profiles.dat")}};

    // Game B, whose new-profile screen would make Bobby, does not start at all.
    const fs::path message = scratch.path() / "message.txt";
    EXPECT_EQ(kxtest::inChild([&] {
                  if (startGame(message) == STARTED) Config::profiles->add("Bobby", 2);
                  return REFUSED;
              }),
              REFUSED);
    const std::string told = textOf(message);
    EXPECT_NE(told.find("already running"), std::string::npos) << told;
    EXPECT_NE(told.find(data.folder().string()), std::string::npos) << told;
    for (const auto& [name, bytes] : before) EXPECT_EQ(data.bytes(name), bytes) << name << " untouched by the refused game";

    saveProgress.raise();
    ASSERT_TRUE(done.await());
    EXPECT_EQ(kxtest::waitChild(first), 0);

    // Once A has ended, a game starts on the folder and finds all of A's work.
    ASSERT_EQ(startGame(), STARTED);
    auto& profiles = Config::profiles->getProfiles();
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0]->name, "Alice");
    EXPECT_TRUE(profiles[0]->lvlMatch3.contains(1)) << "the won level";
    EXPECT_TRUE(profiles[0]->achSins.contains(D::SLOTH.idx)) << "the badge";
}

TEST(SaveFolderLockTest, TheLockBelongsToTheProcessAndGoesWithItsFolder) {
    kxtest::UserData data(false);
    kxtest::TempDir other("kxlock");
    // Starting again on the same folder, as the tests' games do one after another, takes nothing new.
    ASSERT_EQ(startGame(), STARTED);
    ASSERT_EQ(startGame(), STARTED);
    EXPECT_EQ(secondGame(), REFUSED);

    // Moving to another folder lets the first go and holds the new one.
    {
        kxtest::ScopedEnv home("XDG_DATA_HOME", other.path().c_str());
        ASSERT_EQ(startGame(), STARTED);
        EXPECT_EQ(secondGame(), REFUSED);
    }
    EXPECT_EQ(secondGame(), STARTED) << "the first folder is free again";

    // With the game's data gone, so is its hold on the folder.
    Config::folderLock.reset();
    kxtest::ScopedEnv home("XDG_DATA_HOME", other.path().c_str());
    EXPECT_EQ(secondGame(), STARTED);
}

// A player's folder of saved files holding Pip's profile, below a home folder of its own beside another
// folder of the player's. The folders and files belong to the ordinary user the games step down to: run as
// root, a game would open any file.
class PlayerFolder {
public:
    PlayerFolder() {
        fs::permissions(home.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
        fs::create_directories(folder);
        Options(folder.string()).setDefaultProfile(0);
        Profiles(folder.string()).add("Pip", 3);
        Scores scores(folder.string());
        for (const auto& entry : fs::directory_iterator(folder)) ownToPlayer(entry.path());
        ownToPlayer(folder);
        fs::create_directories(outside);
        ownToPlayer(outside);
    }
    ~PlayerFolder() { fs::permissions(folder, fs::perms::owner_all); }

    // Run by an ordinary user, the games are that user and so is the folder's owner.
    static void ownToPlayer(const fs::path& path) {
        if (::geteuid() == 0 && ::lchown(path.c_str(), kxtest::NOBODY, kxtest::NOBODY) != 0) {
            throw std::runtime_error("no chown");
        }
    }

    kxtest::TempDir home{"kxlock"};
    const fs::path folder = home.path() / UserFolder::NAME;
    const fs::path outside = home.path() / "elsewhere";

private:
    kxtest::ScopedEnv xdg{"XDG_DATA_HOME", home.path().c_str()};
};

// What stands at a name, as far as a game could change it: kind, owner, mode, size and a link's target.
std::string lstatOf(const fs::path& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return "nothing";
    std::error_code ec;
    return std::to_string(st.st_mode) + " " + std::to_string(st.st_uid) + " " + std::to_string(st.st_size) + " " +
           fs::read_symlink(path, ec).string();
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// How a game run in a child answers.
enum Answer {
    AS_EXPECTED = 0,
    NOT_STARTED = 10,
    NOT_READ = 11,
    LOCK_LINE_NOT_AS_EXPECTED = 12,
    NOT_RELEASED = 13,
    LINES_NOT_AS_EXPECTED = 14
};

// Whatever stands in a player's folder, the lock holds: a first game starts on it with nothing to say
// about a lock, a second one is refused, and nothing at any name changes or appears outside the folder.
TEST(SaveFolderLockTest, NothingInAPlayersFolderLetsASecondGameIn) {
    struct Case {
        const char* what;
        std::function<void(const PlayerFolder&)> make;
    };
    const std::string strayName = "game.lock";
    const Case cases[] = {
        {"a stray file of mode 000 of the player's",
         [&](const PlayerFolder& p) {
             std::ofstream(p.folder / strayName) << "stray";
             PlayerFolder::ownToPlayer(p.folder / strayName);
             fs::permissions(p.folder / strayName, fs::perms::none);
         }},
        {"a stray file of mode 0444 of the player's",
         [&](const PlayerFolder& p) {
             std::ofstream(p.folder / strayName) << "stray";
             PlayerFolder::ownToPlayer(p.folder / strayName);
             fs::permissions(p.folder / strayName, fs::perms::owner_read | fs::perms::group_read |
                                                       fs::perms::others_read);
         }},
        {"another account's file",
         [&](const PlayerFolder& p) {
             std::ofstream(p.folder / strayName) << "stray";
             fs::permissions(p.folder / strayName,
                             fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
         }},
        {"a dangling link out of the folder",
         [&](const PlayerFolder& p) {
             fs::create_symlink(p.outside / strayName, p.folder / strayName);
             PlayerFolder::ownToPlayer(p.folder / strayName);
         }},
        {"a read-only folder",
         [&](const PlayerFolder& p) {
             fs::permissions(p.folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerFolder player;
        c.make(player);
        const auto namesBefore = namesIn(player.folder);
        const std::string strayBefore = lstatOf(player.folder / strayName);
        Signal started, release;
        const pid_t first = kxtest::startChild(
            [&] {
                std::vector<std::string> lines;
                {
                    kxtest::RecordingLog recorded;
                    if (startGame() != STARTED) return NOT_STARTED;
                    lines = recorded.lines();
                }
                started.raise();
                if (!release.await()) return NOT_RELEASED;
                if (Config::profiles->getProfiles().size() != 1) return NOT_READ;
                for (const std::string& line : lines) {
                    if (line.find("lock") != std::string::npos) return LOCK_LINE_NOT_AS_EXPECTED;
                }
                return AS_EXPECTED;
            },
            true);
        const bool firstStarted = started.await();
        const int second = kxtest::inChild([] { return startGame(); }, true);
        release.raise();
        EXPECT_EQ(kxtest::waitChild(first), AS_EXPECTED);
        EXPECT_TRUE(firstStarted);
        EXPECT_EQ(second, REFUSED);

        EXPECT_EQ(namesIn(player.folder), namesBefore) << "nothing made in the folder";
        EXPECT_EQ(lstatOf(player.folder / strayName), strayBefore) << "the stray thing untouched";
        EXPECT_TRUE(fs::is_empty(player.outside)) << "nothing made outside the folder";
    }
}

TEST(SaveFolderLockTest, AFolderThatCannotBeLockedStillStartsAndSaysWhy) {
    // The player may make files in the folder but not list it, so it cannot be opened to be locked.
    PlayerFolder player;
    fs::permissions(player.folder, fs::perms::owner_write | fs::perms::owner_exec);
    const int status = kxtest::inChild(
        [&] {
            kxtest::RecordingLog recorded;
            if (startGame() != STARTED) return NOT_STARTED;
            if (Config::profiles->getProfiles().size() != 1) return NOT_READ;
            const std::string said = "WARN:Cannot lock " + player.folder.string() +
                                     " (Permission denied): another copy of the game on this folder would go "
                                     "unnoticed";
            return recorded.has(said) ? AS_EXPECTED : LOCK_LINE_NOT_AS_EXPECTED;
        },
        true);
    EXPECT_EQ(status, AS_EXPECTED) << "the game starts, reads Pip and names the reason";
}

// The data folder is another account's (root's, mode 0755), so the game's folder cannot be made in it: the
// game starts and saves nothing, and its warnings name that reason, not the missing folder it leaves.
TEST(SaveFolderLockTest, AFolderThatCannotBeMadeIsWarnedAboutForTheReasonItCannotBe) {
    kxtest::TempDir home("kxlock");
    // Run by an ordinary user, the data folder is that user's own, read-only one.
    fs::permissions(home.path(), ::geteuid() == 0 ? fs::perms(0755) : fs::perms(0555));
    kxtest::ScopedEnv xdg("XDG_DATA_HOME", home.path().c_str());
    const std::string folder = (home.path() / UserFolder::NAME).string();
    const std::set<std::string> expected{
        "WARN:Cannot lock " + folder +
            " (it could not be made: Permission denied): another copy of the game on this folder would go unnoticed",
        "ERROR:IO Error: " + folder + "/options.dat (its folder could not be made: Permission denied)",
        "ERROR:IO Error: " + folder + "/scores.dat (its folder could not be made: Permission denied)",
        "ERROR:IO Error: " + folder + "/profiles.dat (its folder could not be made: Permission denied)",
    };
    const int status = kxtest::inChild(
        [&] {
            std::set<std::string> said;
            {
                kxtest::RecordingLog recorded;
                if (startGame() != STARTED) return NOT_STARTED;
                for (const std::string& line : recorded.lines())
                    if (line.find(folder) != std::string::npos) said.insert(line);
            }
            if (said == expected) return AS_EXPECTED;
            for (const std::string& line : said) std::cerr << "said: " << line << '\n';
            return LINES_NOT_AS_EXPECTED;
        },
        true);
    EXPECT_EQ(status, AS_EXPECTED) << "a warning and one IO Error line per file, each naming the reason";
    EXPECT_FALSE(fs::exists(folder));
}

// The folder deleted while the game runs: whatever saves next makes it again, writes there all that the run
// holds, and holds the lock on it, so a game started afterwards is refused.
TEST(SaveFolderLockTest, AFolderDeletedWhileTheGameRunsIsMadeAgainByTheNextSaveAndLockedThere) {
    struct Case {
        const char* what;
        std::function<void()> save;
        std::vector<std::string> profiles;
        bool bobbyScored;
        int current;
        float sound;
    };
    const Case cases[] = {
        {"a new profile", [] { Config::profiles->add("Bobby", 2); }, {"Alice", "Bobby"}, false, 1, 0.5f},
        {"a score", [] { Config::scores->setScore("Bobby", 900000, 62.0, 2); }, {"Alice"}, true, 0, 0.5f},
        {"the options' OK", [] { Config::options->saveOptions(0.25f, 0.5f, true, true); }, {"Alice"}, false, 0,
         0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kxtest::UserData data;
        Config::profiles->add("Alice", 1);
        Config::scores->setScore("Alice", 800000, 61.0, 1);
        Config::options->saveOptions(0.5f, 0.5f, true, true);
        fs::remove_all(data.folder());
        // The menus read the lists again meanwhile.
        Config::profiles->getProfiles();
        Config::scores->getScores();
        {
            kxtest::RecordingLog log;
            c.save();
            EXPECT_EQ(log.lines(), std::vector<std::string>{});
        }
        const Found found(data.folder());
        EXPECT_EQ(found.profiles, c.profiles);
        EXPECT_EQ(found.scores.count("Alice"), 1u);
        EXPECT_EQ(found.scores.count("Bobby"), c.bobbyScored ? 1u : 0u);
        EXPECT_EQ(found.current, c.current);
        EXPECT_EQ(found.sound, c.sound);
        EXPECT_EQ(secondGame(), REFUSED);
    }
}

// A folder made again by another copy of the game, while the first one's saves have not made it yet: the first
// leaves it to the other, whether that copy still runs (saved or not yet) or has ended, and says so once. It
// keeps no hold on that folder either: a copy started once the other has ended starts there.
TEST(SaveFolderLockTest, AFolderMadeAgainByAnotherGameIsLeftToIt) {
    struct Case {
        const char* what;
        bool stillRunning;
        bool otherSaved;
        std::string why;
    };
    const Case cases[] = {
        {"the other copy runs", true, true, "is held by another copy"},
        {"the other copy holds it and has written nothing yet", true, false, "is held by another copy"},
        {"the other copy has ended", false, true, "holds files it did not write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kxtest::UserData data;
        Config::profiles->add("Alice", 1);
        fs::remove_all(data.folder());
        Signal made, release;
        const pid_t other = kxtest::startChild([&] {
            Config::folderLock.reset();
            if (!c.otherSaved) {
                // A copy at its start has locked the folder it made before it writes its files there.
                if (UserFolder::prepare(data.folder().string())) return 12;
                Config::folderLock = std::make_shared<SaveFolderLock>(data.folder().string());
            } else {
                if (startGame() != STARTED) return 10;
                Config::profiles->add("Bobby", 2);
            }
            made.raise();
            return !c.stillRunning || release.await() ? 0 : 11;
        });
        ASSERT_TRUE(made.await());
        if (!c.stillRunning) {
            EXPECT_EQ(kxtest::waitChild(other), 0);
        }
        std::map<std::string, Bytes> before;
        for (const auto& entry : fs::directory_iterator(data.folder()))
            before[entry.path().filename().string()] = kxtest::readFile(entry.path());
        EXPECT_EQ(before.empty(), !c.otherSaved);

        kxtest::RecordingLog log;
        Config::profiles->add("Carol", 3);
        Config::scores->setScore("Carol", 900000, 62.0, 3);
        Config::options->saveOptions(0.25f, 0.5f, true, true);
        const std::string said = "WARN:Saving nothing more in " + data.folder().string() +
                                 " this run: the folder made there since this copy of the game started " + c.why;
        EXPECT_EQ(log.lines(), std::vector<std::string>{said});
        std::map<std::string, Bytes> after;
        for (const auto& entry : fs::directory_iterator(data.folder()))
            after[entry.path().filename().string()] = kxtest::readFile(entry.path());
        EXPECT_EQ(after, before) << "the other copy's folder untouched";
        if (c.stillRunning) {
            release.raise();
            EXPECT_EQ(kxtest::waitChild(other), 0);
        }
        EXPECT_EQ(secondGame(), STARTED) << "the folder is free once the other copy has ended";
    }
}

// A folder that could not be made at the start takes the next save once it can be made, or once someone has
// made it, and is locked from then on.
TEST(SaveFolderLockTest, AFolderThatCouldNotBeMadeAtTheStartTakesTheNextSaveOnceItCan) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& home, const fs::path& folder)> mend;
    };
    const Case cases[] = {
        {"made by the player",
         [](const fs::path& home, const fs::path& folder) {
             const fs::perms mode = fs::status(home).permissions();
             fs::permissions(home, mode | fs::perms::owner_all);
             fs::create_directory(folder);
             PlayerFolder::ownToPlayer(folder);
             fs::permissions(home, mode);
         }},
        {"makeable now",
         [](const fs::path& home, const fs::path&) {
             fs::permissions(home, ::geteuid() == 0 ? fs::perms::all : fs::perms::owner_all);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kxtest::TempDir home("kxlock");
        // As in the test above: the game's folder cannot be made in the data folder.
        fs::permissions(home.path(), ::geteuid() == 0 ? fs::perms(0755) : fs::perms(0555));
        kxtest::ScopedEnv xdg("XDG_DATA_HOME", home.path().c_str());
        const fs::path folder = home.path() / UserFolder::NAME;
        Signal started, mended, saved, release;
        const pid_t game = kxtest::startChild(
            [&] {
                if (startGame() != STARTED) return NOT_STARTED;
                started.raise();
                if (!mended.await()) return NOT_RELEASED;
                Config::options->saveOptions(0.25f, 0.5f, true, true);
                saved.raise();
                return release.await() ? AS_EXPECTED : NOT_RELEASED;
            },
            true);
        ASSERT_TRUE(started.await());
        EXPECT_FALSE(fs::exists(folder));
        c.mend(home.path(), folder);
        mended.raise();
        ASSERT_TRUE(saved.await());
        EXPECT_EQ(Found(folder).sound, 0.25f) << "the options written";
        EXPECT_EQ(kxtest::inChild([] { return startGame(); }, true), REFUSED);
        release.raise();
        EXPECT_EQ(kxtest::waitChild(game), AS_EXPECTED);
        fs::permissions(home.path(), fs::perms::owner_all);
    }
}

}  // namespace
