// One game per folder of saved files: games as real processes on one folder, each started the way the game
// starts (Config::loadOptions on XDG_DATA_HOME).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <poll.h>
#include <unistd.h>

#include "kx/data/UserData.h"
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
    // A game of its own: a forked copy would share this process's hold on the lock.
    auto secondGame = [] {
        return kxtest::inChild([] {
            Config::folderLock.reset();
            return startGame();
        });
    };

    // Starting again on the same folder, as the tests' games do one after another, takes nothing new.
    ASSERT_EQ(startGame(), STARTED);
    ASSERT_EQ(startGame(), STARTED);
    EXPECT_TRUE(fs::is_regular_file(data.file(SaveFolderLock::FILE_NAME)));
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

TEST(SaveFolderLockTest, AFolderWhereNoLockFileCanBeMadeStillStartsAndSaysSo) {
    // A read-only folder, as an ordinary user sees it: the game plays with what it reads and saves nothing.
    kxtest::TempDir home("kxlock");
    fs::permissions(home.path(), fs::perms::all);
    const fs::path folder = home.path() / UserFolder::NAME;
    fs::create_directories(folder);
    Options(folder.string()).setDefaultProfile(0);
    Profiles(folder.string()).add("Pip", 3);
    for (const auto& entry : fs::directory_iterator(folder)) fs::permissions(entry.path(), fs::perms::all);
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(folder, readOnly);
    const fs::path log = home.path() / "log.txt";
    kxtest::ScopedEnv xdg("XDG_DATA_HOME", home.path().c_str());
    const int status = kxtest::inChild(
        [&] {
            std::vector<std::string> lines;
            {
                kxtest::RecordingLog recorded;
                if (startGame() != STARTED) return 10;
                if (Config::profiles->getProfiles().size() != 1) return 11;
                lines = recorded.lines();
            }
            std::ofstream out(log);
            for (const std::string& line : lines) out << line << "\n";
            return 0;
        },
        true);
    fs::permissions(folder, fs::perms::all);
    ASSERT_EQ(status, 0);
    const std::string lines = textOf(log);
    EXPECT_NE(lines.find("WARN:Cannot open " + (folder / SaveFolderLock::FILE_NAME).string()), std::string::npos)
        << lines;
    EXPECT_FALSE(fs::exists(folder / SaveFolderLock::FILE_NAME));
}

}  // namespace
