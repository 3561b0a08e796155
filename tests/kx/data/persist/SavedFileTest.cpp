// What the saved files leave on disk when they are damaged, cannot be opened, are odd kinds of file or
// links, and when two games save into one folder.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <grp.h>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "kx/data/UserData.h"
#include "kx/data/persist/ObjectStreamReader.h"
#include "kx/data/persist/WorkedExamples.h"
#include "support/ChildProcess.h"
#include "support/RecordingLog.h"

namespace {

using namespace kx;
using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;
using kxtest::inChild;
using kxtest::startChild;
using kxtest::waitChild;

// The names in a folder.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// A kind of save file: how to build its owner on a folder and its two files of interest.
struct Owner {
    const char* name;
    const char* file;
    Bytes defaults;
    Bytes precious;  // what a player would have in it
    std::function<void(const std::string& folder)> loadAndSave;
};

std::vector<Owner> owners() {
    Bytes options = kxtest::defaultOptionsFile();
    options.back() = 1;  // windowMode
    return {
        {"Options", "options.dat", kxtest::defaultOptionsFile(), options,
         [](const std::string& f) { Options(f).Save(); }},
        {"Scores", "scores.dat", kxtest::defaultScoresFile(), kxtest::defaultScoresFile(),
         [](const std::string& f) { Scores(f).Save(); }},
        {"Profiles", "profiles.dat", kxtest::emptyProfilesFile(), kxtest::newProfileFile(),
         [](const std::string& f) { Profiles(f).Save(); }},
    };
}

// The "IO Error" lines of a log.
std::vector<std::string> ioErrorsIn(const kxtest::RecordingLog& log) {
    std::vector<std::string> lines;
    for (const std::string& line : log.lines())
        if (line.rfind("ERROR:IO Error: ", 0) == 0) lines.push_back(line);
    return lines;
}

// The names in a saved file as a new start reads them, without writing anything.
template <class Owner>
std::vector<std::string> namesOnDisk(const fs::path& file) {
    std::vector<std::string> names;
    if (!fs::exists(file)) return names;
    const Bytes bytes = kxtest::readFile(file);
    ObjectStreamReader reader(bytes.data(), bytes.size());
    const auto list = Owner::read(reader.readTop());
    for (const auto& item : list.items()) {
        if constexpr (std::is_same_v<Owner, Scores>) names.push_back(item.getName());
        else names.push_back(item.name);
    }
    return names;
}

// Whether "options.dat" names a current profile that "profiles.dat" lacks.
bool optionsNameAMissingProfile(const fs::path& folder) {
    if (!fs::exists(folder / "options.dat")) return false;
    const Bytes bytes = kxtest::readFile(folder / "options.dat");
    ObjectStreamReader reader(bytes.data(), bytes.size());
    const int named = Options::read(reader.readTop()).defaultProfile;
    return named >= 0 && std::size_t(named) >= namesOnDisk<Profiles>(folder / "profiles.dat").size();
}

// A way for every save into a folder to fail, and its mending.
struct SaveFailure {
    std::string what;
    std::function<void(const fs::path& folder)> start, stop;
};

// The folder removed: a save of a file on its own fails (the game's saves make the folder again).
const SaveFailure folderGone{"the folder is gone", [](const fs::path& f) { fs::remove_all(f); },
                             [](const fs::path& f) { fs::create_directories(f); }};
// A file in the folder's place: the game's saves fail as well.
const SaveFailure fileInItsPlace{"a file in the folder's place",
                                 [](const fs::path& f) {
                                     fs::remove_all(f);
                                     kxtest::writeFile(f, {'x'});
                                 },
                                 [](const fs::path& f) {
                                     fs::remove(f);
                                     fs::create_directories(f);
                                 }};

// `folder`, then a full disk for each of `fullDisks`: no file may grow past that many bytes (which holds for
// root too; the caller ignores SIGXFSZ).
std::vector<SaveFailure> saveFailures(const SaveFailure& folder,
                                      const std::vector<std::pair<const char*, rlim_t>>& fullDisks) {
    struct rlimit unlimited;
    ::getrlimit(RLIMIT_FSIZE, &unlimited);
    std::vector<SaveFailure> failures = {folder};
    for (const auto& [what, bytes] : fullDisks) {
        failures.push_back({what,
                            [unlimited, bytes = bytes](const fs::path&) {
                                struct rlimit small = unlimited;
                                small.rlim_cur = bytes;
                                ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
                            },
                            [unlimited](const fs::path&) { ::setrlimit(RLIMIT_FSIZE, &unlimited); }});
    }
    return failures;
}

// Offset of the top-level class descriptor's serial number: after the header, two tags and the UTF name.
std::size_t serialOffset(const Bytes& b) { return 8 + (std::size_t(b[6]) << 8 | b[7]); }

TEST(SavedFileTest, AKeptCopySurvivesLaterDamageAndOnlyTheNewestAreKept) {
    kxtest::UserData data(false);
    fs::create_directories(data.folder());
    const std::string folder = data.folder().string();
    // A copy kept by an older version stays as it is.
    kxtest::writeFile(data.file("profiles.dat.bad"), {'o', 'l', 'd'});
    Bytes real = kxtest::newProfileFile();
    real.resize(real.size() - 10);  // the player's profiles, cut short
    kxtest::writeFile(data.file("profiles.dat"), real);
    Profiles first(folder);
    EXPECT_EQ(data.bytes("profiles.dat.bad.1"), real);
    EXPECT_EQ(data.bytes("profiles.dat"), kxtest::emptyProfilesFile());

    // The defaults written in its place are damaged in turn.
    kxtest::writeFile(data.file("profiles.dat"), {'x'});
    Profiles second(folder);
    EXPECT_EQ(data.bytes("profiles.dat.bad.1"), real) << "the first kept copy is never overwritten";
    EXPECT_EQ(data.bytes("profiles.dat.bad.2"), Bytes{'x'});
    EXPECT_EQ(data.bytes("profiles.dat.bad"), Bytes({'o', 'l', 'd'}));

    // Damage after damage keeps the newest copies, a bounded number of them.
    kxtest::RecordingLog log;
    for (int i = 3; i <= SavedFile::MAX_KEPT_COPIES + 3; ++i) {
        kxtest::writeFile(data.file("profiles.dat"), Bytes(std::size_t(i), 0));
        Profiles again(folder);
    }
    std::set<std::string> expected{"profiles.dat"};
    for (int i = 4; i <= SavedFile::MAX_KEPT_COPIES + 3; ++i) expected.insert("profiles.dat.bad." + std::to_string(i));
    EXPECT_EQ(namesIn(data.folder()), expected);
    EXPECT_EQ(data.bytes("profiles.dat.bad." + std::to_string(SavedFile::MAX_KEPT_COPIES + 3)),
              Bytes(std::size_t(SavedFile::MAX_KEPT_COPIES + 3), 0));
    EXPECT_TRUE(log.mentions("(the oldest kept copy profiles.dat.bad went)")) << "the older version's copy is the oldest";
    EXPECT_TRUE(log.mentions("(the oldest kept copy profiles.dat.bad.1 went)"));
}

TEST(SavedFileTest, SettingAsideAndLeavingInPlaceEachLogOneWarningNamingTheFile) {
    kxtest::UserData data(false);
    fs::create_directories(data.folder());
    const std::string folder = data.folder().string();
    const std::string scores = data.file("scores.dat").string();
    const std::string options = data.file("options.dat").string();
    kxtest::writeFile(scores, {0xAC, 0xED, 0x00});
    ASSERT_EQ(::mkfifo(options.c_str(), 0644), 0);
    kxtest::RecordingLog log;
    Scores s(folder);
    Options o(folder);
    o.saveOptions(0.5f, 0.5f, false, true);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  "WARN:Cannot read " + scores + " (stream ends early at byte 3): kept it as " + scores + ".bad.1; starting afresh",
                  "WARN:Cannot open " + options +
                      " (a named pipe, not a file): left it in place; running with the defaults and saving nothing "
                      "over it this run"}));
}

TEST(SavedFileTest, ANamedPipeNeverHoldsTheGameUp) {
    kxtest::UserData data(false);
    fs::create_directories(data.folder());
    const std::string pipe = data.file("profiles.dat").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    kxtest::RecordingLog log;
    auto loading = std::async(std::launch::async, [&] {
        Profiles profiles(data.folder().string());
        profiles.add("Pip", 2);
        // Rereads keep what this run holds: the pipe is not read again, nor written.
        return profiles.getProfiles().size();
    });
    if (loading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Let the stuck reader go before failing.
        int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
        FAIL() << "loading waited on the named pipe";
    }
    EXPECT_EQ(loading.get(), 1u);
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(namesIn(data.folder()), std::set<std::string>{"profiles.dat"});
}

TEST(SavedFileTest, ALinkedSaveFileIsWrittenThroughToItsTarget) {
    kxtest::UserData data(false);
    fs::create_directories(data.folder());
    fs::create_directories(data.folder() / "synced");
    const fs::path target = data.folder() / "synced" / "profiles.dat";
    kxtest::writeFile(target, kxtest::newProfileFile());
    fs::create_symlink("synced/profiles.dat", data.file("profiles.dat"));
    {
        Profiles profiles(data.folder().string());
        ASSERT_EQ(profiles.getProfiles().size(), 1u);
        profiles.add("Bo", 1);
    }
    EXPECT_TRUE(fs::is_symlink(data.file("profiles.dat")));
    EXPECT_EQ(fs::read_symlink(data.file("profiles.dat")), "synced/profiles.dat");
    EXPECT_EQ(Profiles(data.folder().string()).getProfiles().size(), 2u) << "read back through the link";
    EXPECT_EQ(namesIn(data.folder() / "synced"), std::set<std::string>{"profiles.dat"});

    // A damaged target is kept beside itself, and the defaults go to the target again.
    kxtest::writeFile(target, {'x'});
    Profiles afresh(data.folder().string());
    EXPECT_TRUE(fs::is_symlink(data.file("profiles.dat")));
    EXPECT_EQ(kxtest::readFile(target), kxtest::emptyProfilesFile());
    EXPECT_EQ(kxtest::readFile(target.string() + ".bad.1"), Bytes{'x'});

    // A link to a file not there yet: the file is made where the link points.
    fs::create_symlink("synced/scores-elsewhere.dat", data.file("scores.dat"));
    Scores scores(data.folder().string());
    EXPECT_TRUE(fs::is_symlink(data.file("scores.dat")));
    EXPECT_EQ(kxtest::readFile(data.folder() / "synced" / "scores-elsewhere.dat"), kxtest::defaultScoresFile());
}

TEST(SavedFileTest, TwoGamesSavingIntoOneFolderNeverMixTheirFiles) {
    kxtest::UserData data(false);
    fs::create_directories(data.folder());
    const std::string folder = data.folder().string();
    Options(folder).Save();
    constexpr int SAVES = 300;
    auto saver = [&](bool window) {
        return [=] {
            testing::internal::CaptureStdout();
            Options options(folder);
            for (int i = 0; i < SAVES; ++i) options.saveOptions(window ? 0.25f : 0.75f, 0.5f, window, window);
            return testing::internal::GetCapturedStdout().empty() ? 0 : 1;
        };
    };
    // Both games run at once, each in its own process.
    const pid_t first = startChild(saver(true), false);
    const pid_t second = startChild(saver(false), false);
    EXPECT_EQ(waitChild(first), 0) << "a save failed (\"IO Error\")";
    EXPECT_EQ(waitChild(second), 0) << "a save failed (\"IO Error\")";
    EXPECT_EQ(namesIn(data.folder()), std::set<std::string>{"options.dat"}) << "no temporary file left";
    Options after(folder);
    const Option& o = after.getOptions();
    EXPECT_EQ(o.windowMode, o.customCursors);
    EXPECT_EQ(o.volume_sfx, o.windowMode ? 0.25f : 0.75f) << "one game's whole record, not a mix";
}

TEST(SavedFileTest, TemporaryFilesOfKilledGamesAreClearedAndThoseOfRunningGamesKept) {
    kxtest::UserData data(false);
    fs::create_directories(data.folder());
    pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string stale = "scores.dat." + std::to_string(gone) + "-3.tmp";
    const std::string running = "scores.dat." + std::to_string(::getpid()) + "-999999.tmp";
    for (const std::string& name : {stale, running, std::string("scores.dat.notes.tmp")}) {
        kxtest::writeFile(data.file(name), {1, 2});
    }
    Scores scores(data.folder().string());
    EXPECT_EQ(namesIn(data.folder()), (std::set<std::string>{"scores.dat", running, "scores.dat.notes.tmp"}));
}

// Every owner against every kind of damage, in a child that may not open a file of mode 000. The table of
// what each case leaves on disk is printed.
TEST(SavedFileTest, DamagedFilesTable) {
    struct Damage {
        const char* what;
        bool leftInPlace;  // false: set aside as damaged content
        std::function<void(const fs::path& file, const Owner& owner)> make;
    };
    auto content = [](std::function<void(Bytes&)> change) {
        return [change](const fs::path& file, const Owner& owner) {
            Bytes b = owner.precious;
            change(b);
            kxtest::writeFile(file, b);
        };
    };
    const std::vector<Damage> damages = {
        {"cut short", false, content([](Bytes& b) { b.resize(b.size() / 2); })},
        {"one bit flipped", false, content([](Bytes& b) { b[serialOffset(b)] ^= 1; })},
        {"wrong magic", false, content([](Bytes& b) { b[0] = 0xCA, b[1] = 0xFE; })},
        {"huge counts", false, content([](Bytes& b) {
             // 65535 fields in the top class; for lists also 2^31-1 elements and capacity.
             std::size_t count = serialOffset(b) + 9;
             b[count] = b[count + 1] = 0xFF;
             if (b[7] == 19) {  // java.util.ArrayList
                 for (std::size_t at : {0x2F, 0x35}) b[at] = 0x7F, b[at + 1] = b[at + 2] = b[at + 3] = 0xFF;
             }
         })},
        {"empty", false, content([](Bytes& b) { b.clear(); })},
        {"folder", true, [](const fs::path& file, const Owner&) { fs::create_directory(file); }},
        {"named pipe", true, [](const fs::path& file, const Owner&) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
        {"link to /dev/zero", true, [](const fs::path& file, const Owner&) { fs::create_symlink("/dev/zero", file); }},
        {"unreadable (mode 000)", true,
         [](const fs::path& file, const Owner& owner) {
             kxtest::writeFile(file, owner.precious);
             fs::permissions(file, fs::perms::none);
         }},
    };
    const std::vector<Owner> all = owners();
    kxtest::TempDir scratch("kxdamage");
    fs::permissions(scratch.path(), fs::perms::all);
    auto folderOf = [&](std::size_t d, std::size_t o) {
        return scratch.path() / (std::to_string(d) + "-" + all[o].file);
    };
    for (std::size_t d = 0; d < damages.size(); ++d) {
        for (std::size_t o = 0; o < all.size(); ++o) {
            fs::create_directory(folderOf(d, o));
            fs::permissions(folderOf(d, o), fs::perms::all);
            damages[d].make(folderOf(d, o) / all[o].file, all[o]);
        }
    }
    const fs::path logFile = scratch.path() / "log.txt";
    int status = inChild(
        [&] {
            // Sanity: the child really may not open the mode-000 file.
            if (::access((folderOf(damages.size() - 1, 0) / all[0].file).c_str(), R_OK) == 0) return 91;
            std::ofstream lines(logFile);
            for (std::size_t d = 0; d < damages.size(); ++d) {
                for (std::size_t o = 0; o < all.size(); ++o) {
                    kxtest::RecordingLog log;
                    testing::internal::CaptureStdout();
                    all[o].loadAndSave(folderOf(d, o).string());
                    std::string printed = testing::internal::GetCapturedStdout();
                    lines << d << " " << o << " " << log.lines().size() << " " << (printed.empty() ? 0 : 1) << " "
                          << (log.lines().empty() ? "" : log.lines()[0]) << "\n";
                }
            }
            return 0;
        },
        true);
    ASSERT_EQ(status, 0) << (status == 91 ? "the child could still read a file of mode 000" : "the child failed");

    std::map<std::pair<std::size_t, std::size_t>, std::string> logged;
    std::ifstream lines(logFile);
    std::size_t d, o, count;
    int printed;
    while (lines >> d >> o >> count >> printed) {
        std::string rest;
        std::getline(lines, rest);
        EXPECT_EQ(count, 1u) << damages[d].what << " " << all[o].name << ": one warning line";
        EXPECT_EQ(printed, 0) << damages[d].what << " " << all[o].name << ": nothing on standard output";
        logged[std::make_pair(d, o)] = rest;
    }

    std::ostringstream table;
    table << "damage                 | owner    | left on disk\n";
    for (d = 0; d < damages.size(); ++d) {
        for (o = 0; o < all.size(); ++o) {
            const Owner& owner = all[o];
            const fs::path file = folderOf(d, o) / owner.file;
            const std::string where = std::string(damages[d].what) + " / " + owner.name;
            std::string found;
            const std::string line = logged[std::make_pair(d, o)];
            EXPECT_NE(line.find(file.string()), std::string::npos) << where << ": " << line;
            if (damages[d].leftInPlace) {
                EXPECT_EQ(namesIn(folderOf(d, o)), std::set<std::string>{owner.file}) << where;
                if (fs::is_symlink(file)) {
                    EXPECT_EQ(fs::read_symlink(file), "/dev/zero") << where;
                    found = "the link to /dev/zero, untouched";
                } else if (fs::is_directory(file)) {
                    EXPECT_TRUE(fs::is_empty(file)) << where;
                    found = "the folder, untouched";
                } else if (fs::is_fifo(file)) {
                    found = "the named pipe, untouched";
                } else {
                    EXPECT_EQ(fs::status(file).permissions(), fs::perms::none) << where;
                    EXPECT_EQ(kxtest::readFile(file), owner.precious) << where;
                    found = "the file, mode 000, its bytes unchanged";
                }
                EXPECT_NE(line.find("left it in place"), std::string::npos) << where;
            } else {
                Bytes damaged = owner.precious;
                EXPECT_EQ(namesIn(folderOf(d, o)), (std::set<std::string>{owner.file, std::string(owner.file) + ".bad.1"}))
                    << where;
                EXPECT_EQ(kxtest::readFile(file), owner.defaults) << where;
                EXPECT_NE(line.find("kept it as " + file.string() + ".bad.1"), std::string::npos) << where;
                found = "defaults (" + std::to_string(owner.defaults.size()) + " bytes); the damaged bytes as " +
                        owner.file + ".bad.1";
            }
            std::string name = damages[d].what;
            table << name << std::string(name.size() < 23 ? 23 - name.size() : 0, ' ') << "| " << owner.name
                  << std::string(9 - std::string(owner.name).size(), ' ') << "| " << found << "\n";
        }
    }
    std::cout << table.str();
}

TEST(SavedFileTest, AFailedSaveLeavesTheOldFileAndKeepsTheChangeInMemory) {
    kxtest::UserData data;
    Config::options->setDefaultProfile(4);
    const Bytes before = data.bytes("options.dat");
    // The disk is full: no file may grow past 128 bytes, so the 139 bytes of the options never reach the
    // temporary file (this holds for root too).
    struct rlimit old;
    ::getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit small = old;
    small.rlim_cur = 128;
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> lines;
    {
        kxtest::RecordingLog log;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        Config::options->saveOptions(0.1f, 0.2f, true, true);
        ::setrlimit(RLIMIT_FSIZE, &old);
        lines = log.lines();
    }
    std::signal(SIGXFSZ, oldSignal);
    ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
    const std::string& printed = lines[0];
    EXPECT_EQ(printed.rfind("ERROR:IO Error: ", 0), 0u) << printed;
    EXPECT_NE(printed.find(".tmp (File too large)"), std::string::npos) << printed;
    EXPECT_EQ(data.bytes("options.dat"), before);
    EXPECT_EQ(namesIn(data.folder()),
              (std::set<std::string>{"options.dat", "profiles.dat", "scores.dat"}));
    EXPECT_TRUE(Config::options->getOptions().windowMode);
    // The next save that works writes the whole state.
    Config::options->setDefaultProfile(5);
    Options restarted(data.folder().string());
    EXPECT_EQ(restarted.getDefaultProfile(), 5);
    EXPECT_TRUE(restarted.getOptions().windowMode);
}

TEST(SavedFileTest, AMissingFolderReportsOnceAndKeepsTheDefaultsInMemory) {
    kxtest::TempDir dir("kxnofolder");
    kxtest::RecordingLog log;
    Scores scores((dir.path() / "missing").string());
    scores.setScore("Pip", 900000, 61.0, 2);
    // The defaults of the missing file failed first; the change fails the same way and says nothing new.
    EXPECT_EQ(ioErrorsIn(log).size(), 1u) << testing::PrintToString(log.lines());
    ASSERT_EQ(scores.valueExists("pip"), true);
    EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

// A folder that cannot take the saves, and a disk that is full: five failing saves of one file say so once,
// each file for itself, and once a save works a new failure is told again.
TEST(SavedFileTest, FailingSavesAreLoggedOncePerFileUntilOneSucceeds) {
    // No file may grow past 100 bytes: neither file's save gets through.
    const std::vector<SaveFailure> failures = saveFailures(folderGone, {{"the disk is full", 100}});
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    for (const SaveFailure& failure : failures) {
        SCOPED_TRACE(failure.what);
        kxtest::TempDir dir("kxfailing");
        const fs::path folder = dir.path() / "saves";
        fs::create_directories(folder);
        Options options(folder.string());
        Scores scores(folder.string());
        std::vector<std::string> failed, again;
        {
            kxtest::RecordingLog log;
            failure.start(folder);
            for (int i = 0; i < 5; ++i) {
                options.saveOptions(0.1f * float(i), 0.5f, true, true);
                scores.setScore("Pip" + std::to_string(i), 900000 + i, 61.0, 2);
            }
            failure.stop(folder);
            failed = ioErrorsIn(log);
        }
        ASSERT_EQ(failed.size(), 2u) << testing::PrintToString(failed);
        EXPECT_NE(failed[0].find(folder.string() + "/options.dat"), std::string::npos) << failed[0];
        EXPECT_NE(failed[1].find(folder.string() + "/scores.dat"), std::string::npos) << failed[1];
        {
            kxtest::RecordingLog log;
            options.saveOptions(0.25f, 0.5f, true, true);
            EXPECT_EQ(Options(folder.string()).getOptions().volume_sfx, 0.25f) << "saved once mended";
            for (int i = 0; i < 5; ++i) {
                failure.start(folder);
                options.saveOptions(0.75f, 0.5f, true, true);
                failure.stop(folder);
            }
            again = ioErrorsIn(log);
        }
        EXPECT_EQ(again.size(), 1u) << "a failure after a success is told again: " << testing::PrintToString(again);
    }
    std::signal(SIGXFSZ, oldSignal);
}

// A save replaces the file with one of the same permission bits; a new file takes the usual mode under the
// umask.
TEST(SavedFileTest, ASaveKeepsThePermissionBitsOfTheFileItReplaces) {
    kxtest::TempDir dir("kxmodes");
    const fs::path options = dir.path() / "options.dat";
    for (mode_t mode : {0600, 0640, 0444, 0664, 0606}) {
        SCOPED_TRACE(mode);
        Options(dir.path().string()).Save();
        ASSERT_EQ(::chmod(options.c_str(), mode), 0);
        Options(dir.path().string()).saveOptions(0.5f, 0.5f, true, true);
        struct stat st;
        ASSERT_EQ(::stat(options.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode);
        EXPECT_TRUE(Options(dir.path().string()).getOptions().windowMode) << "the save went through";
    }
    // Through a link, the file linked to keeps its bits and the link stays.
    const fs::path target = dir.path() / "kept" / "scores.dat";
    fs::create_directories(target.parent_path());
    fs::create_symlink("kept/scores.dat", dir.path() / "scores.dat");
    Scores(dir.path().string()).Save();
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    Scores(dir.path().string()).setScore("Pip", 900000, 61.0, 2);
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(fs::is_symlink(dir.path() / "scores.dat"));

    for (mode_t mask : {mode_t(022), mode_t(077), mode_t(002)}) {
        SCOPED_TRACE(mask);
        fs::remove(options);
        const mode_t old = ::umask(mask);
        Options(dir.path().string());
        ::umask(old);
        struct stat st;
        ASSERT_EQ(::stat(options.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);
    }
}

// A private file found damaged stays private: the file written in its place takes the damaged one's bits,
// at a start and on a reread alike.
TEST(SavedFileTest, TheFileWrittenInPlaceOfADamagedOneKeepsItsPermissionBits) {
    struct Reread {
        const char* file;
        std::function<void(const std::string& folder)> start;
        std::function<void()> reread;
    };
    std::unique_ptr<Options> options;
    std::unique_ptr<Scores> scores;
    std::unique_ptr<Profiles> profiles;
    const std::vector<Reread> owners = {
        {"options.dat", [&](const std::string& f) { options = std::make_unique<Options>(f); }, [&] { options->Load(); }},
        {"scores.dat", [&](const std::string& f) { scores = std::make_unique<Scores>(f); }, [&] { scores->getScores(); }},
        {"profiles.dat", [&](const std::string& f) { profiles = std::make_unique<Profiles>(f); },
         [&] { profiles->getProfiles(); }},
    };
    auto modeOf = [](const fs::path& file) {
        struct stat st;
        return ::stat(file.c_str(), &st) == 0 ? st.st_mode & 07777 : mode_t(01000);
    };
    const mode_t oldMask = ::umask(022);
    for (const Reread& owner : owners) {
        for (mode_t mode : {mode_t(0600), mode_t(0640)}) {
            SCOPED_TRACE(std::string(owner.file) + " " + std::to_string(mode));
            kxtest::TempDir dir("kxdamagedmode");
            const fs::path file = dir.path() / owner.file;
            kxtest::writeFile(file, {'x'});
            ASSERT_EQ(::chmod(file.c_str(), mode), 0);
            owner.start(dir.path().string());
            EXPECT_EQ(modeOf(file.string() + ".bad.1"), mode);
            EXPECT_EQ(modeOf(file), mode) << "at a start";

            kxtest::writeFile(file, {'y'});
            owner.reread();
            EXPECT_EQ(kxtest::readFile(file.string() + ".bad.2"), Bytes{'y'});
            EXPECT_EQ(modeOf(file), mode) << "on a reread";
        }
    }
    ::umask(oldMask);
}

// Damage found when the game reads a file again while it runs: the damaged bytes are kept aside as on a
// start, but the profiles and scores in play stay, and are written back in the file's place.
TEST(SavedFileTest, DamageFoundOnAReloadKeepsWhatTheRunHoldsAndWritesItBack) {
    struct Reloaded {
        const char* file;
        std::function<void(const std::string& folder)> play;  // makes the state worth keeping
        std::function<std::vector<std::string>()> reload;      // the names the reload answers
    };
    std::unique_ptr<Profiles> profiles;
    std::unique_ptr<Scores> scores;
    const std::vector<Reloaded> owners = {
        {"profiles.dat",
         [&](const std::string& folder) {
             profiles = std::make_unique<Profiles>(folder);
             profiles->add("Alice", 1);
             profiles->add("Bobby", 2);
         },
         [&] {
             std::vector<std::string> names;
             for (const auto& p : profiles->getProfiles()) names.push_back(p->name);
             return names;
         }},
        {"scores.dat",
         [&](const std::string& folder) {
             scores = std::make_unique<Scores>(folder);
             scores->setScore("Alice", 900000, 61.0, 2);
         },
         [&] {
             std::vector<std::string> names;
             for (const auto& s : scores->getScores()) names.push_back(s.getName());
             return names;
         }},
    };
    const std::vector<std::pair<const char*, std::function<void(Bytes&)>>> damages = {
        {"cut short", [](Bytes& b) { b.resize(b.size() / 2); }},
        {"not a stream", [](Bytes& b) { b = {'x'}; }},
        {"another file's content", [](Bytes& b) { b = kxtest::defaultOptionsFile(); }},
    };
    for (const Reloaded& owner : owners) {
        for (const auto& [what, damage] : damages) {
            SCOPED_TRACE(std::string(owner.file) + ", " + what);
            kxtest::TempDir dir("kxreload");
            const std::string folder = dir.path().string();
            const fs::path file = dir.path() / owner.file;
            owner.play(folder);
            const Bytes kept = kxtest::readFile(file);
            const std::vector<std::string> names = owner.reload();
            Bytes damaged = kept;
            damage(damaged);
            kxtest::writeFile(file, damaged);

            kxtest::RecordingLog log;
            EXPECT_EQ(owner.reload(), names);
            EXPECT_EQ(kxtest::readFile(file), kept) << "written back at once";
            EXPECT_EQ(kxtest::readFile(file.string() + ".bad.1"), damaged);
            ASSERT_EQ(log.lines().size(), 1u) << testing::PrintToString(log.lines());
            EXPECT_EQ(log.lines()[0].rfind("WARN:Cannot read " + file.string(), 0), 0u) << log.lines()[0];
            EXPECT_NE(log.lines()[0].find("kept it as " + file.string() +
                                          ".bad.1; saving what this run holds in its place"),
                      std::string::npos)
                << log.lines()[0];
            EXPECT_EQ(owner.reload(), names) << "and read back";
        }
    }
}

// A profile and a score made while saves fail stay through every reread of their files, the options name
// the new profile only once "profiles.dat" holds it, and the first save that works writes them all.
TEST(SavedFileTest, WhatIsMadeWhileSavesFailSurvivesRereadsAndIsWrittenOnceSavingWorks) {
    // With 200 bytes the 139 of the options fit, the profiles and scores do not.
    const std::vector<SaveFailure> failures =
        saveFailures(fileInItsPlace, {{"the disk is full", 100}, {"only the options fit", 200}});
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> both{"Alice", "Bob"};
    for (const SaveFailure& failure : failures) {
        SCOPED_TRACE(failure.what);
        kxtest::UserData data;
        const fs::path folder = data.folder();
        Profiles& profiles = *Config::profiles;
        Scores& scores = *Config::scores;
        Options& options = *Config::options;
        profiles.add("Alice", 1);
        scores.setScore("Alice", 800000, 61.0, 1);
        auto profileNames = [&] {
            std::vector<std::string> names;
            for (const auto& p : profiles.getProfiles()) names.push_back(p->name);
            return names;
        };
        auto scoreNames = [&] {
            std::set<std::string> names;
            for (const Score& s : scores.getScores()) names.insert(s.getName());
            return names;
        };
        {
            kxtest::RecordingLog log;
            failure.start(folder);
            profiles.add("Bob", 2);
            scores.setScore("Bob", 900000, 62.0, 2);
            options.saveOptions(0.25f, 0.5f, true, true);
            for (int reread = 0; reread < 3; ++reread) {
                EXPECT_EQ(profileNames(), both) << "reread " << reread;
                EXPECT_EQ(scoreNames().count("Bob"), 1u) << "reread " << reread;
                options.Load();
                ASSERT_NE(profiles.getDefault(), nullptr);
                EXPECT_EQ(profiles.getDefault()->name, "Bob");
                EXPECT_EQ(options.getOptions().volume_sfx, 0.25f);
            }
            EXPECT_FALSE(optionsNameAMissingProfile(folder));
            failure.stop(folder);
            EXPECT_FALSE(ioErrorsIn(log).empty()) << "the saves did fail";
        }
        // An option changed once the folder takes saves again: the profiles go first.
        options.saveOptions(0.5f, 0.5f, true, false);
        EXPECT_FALSE(optionsNameAMissingProfile(folder));
        EXPECT_EQ(namesOnDisk<Profiles>(folder / "profiles.dat"), both);
        // The scores' next save.
        scores.setScore("Alice", 800001, 63.0, 1);
        EXPECT_EQ(profileNames(), both);
        EXPECT_EQ(scoreNames().count("Bob"), 1u);

        // A new start.
        Profiles restartedProfiles(folder.string());
        Options restartedOptions(folder.string());
        std::vector<std::string> restarted;
        for (const auto& p : restartedProfiles.getProfiles()) restarted.push_back(p->name);
        EXPECT_EQ(restarted, both);
        EXPECT_EQ(restartedOptions.getDefaultProfile(), 1);
        EXPECT_EQ(restartedOptions.getOptions().volume_sfx, 0.5f);
        std::vector<std::string> onDisk = namesOnDisk<Scores>(folder / "scores.dat");
        EXPECT_NE(std::find(onDisk.begin(), onDisk.end(), "Bob"), onDisk.end()) << testing::PrintToString(onDisk);
    }
    std::signal(SIGXFSZ, oldSignal);
}

// Damage found on a reread while the folder takes nothing: the file cannot be kept aside, so it is left as
// it is and the run keeps the profiles it read. Run by an ordinary user, since root writes any folder.
TEST(SavedFileTest, DamageThatCannotBeKeptAsideOnARereadKeepsWhatTheRunHolds) {
    kxtest::TempDir dir("kxreadonly");
    const fs::path folder = dir.path() / "saves";
    fs::create_directories(folder);
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    const fs::path file = folder / "profiles.dat";
    {
        Profiles made(folder.string());
        made.add("Alice", 1);
    }
    // The file may be written by the player, the folder not.
    fs::permissions(file, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
    Bytes damaged = kxtest::readFile(file);
    damaged.resize(damaged.size() / 2);
    enum { NOT_READ = 1, DAMAGE_NOT_WRITTEN, LOST, NOT_ONE_LINE, WRONG_LINE, WRITTEN_OVER, FOLDER_WRITABLE };
    const int status = inChild(
        [&] {
            if (::access(folder.c_str(), W_OK) == 0) return int(FOLDER_WRITABLE);
            auto names = [](Profiles& profiles) {
                std::vector<std::string> out;
                for (const auto& p : profiles.getProfiles()) out.push_back(p->name);
                return out;
            };
            Profiles profiles(folder.string());
            if (names(profiles) != std::vector<std::string>{"Alice"}) return int(NOT_READ);
            kxtest::writeFile(file, damaged);
            if (kxtest::readFile(file) != damaged) return int(DAMAGE_NOT_WRITTEN);
            kxtest::RecordingLog log;
            if (names(profiles) != std::vector<std::string>{"Alice"}) return int(LOST);
            if (log.lines().size() != 1) return int(NOT_ONE_LINE);
            const std::string& line = log.lines()[0];
            if (line.rfind("WARN:Cannot read " + file.string(), 0) != 0 ||
                line.find("left it in place; running with what was read before") == std::string::npos) {
                return int(WRONG_LINE);
            }
            profiles.add("Bob", 2);
            if (names(profiles) != std::vector<std::string>{"Alice", "Bob"}) return int(LOST);
            return kxtest::readFile(file) == damaged ? 0 : int(WRITTEN_OVER);
        },
        true);
    const std::map<int, std::string> meaning = {
        {NOT_READ, "the child did not read Alice"},
        {DAMAGE_NOT_WRITTEN, "the child could not damage the file"},
        {LOST, "the reread lost what the run held"},
        {NOT_ONE_LINE, "not one log line"},
        {WRONG_LINE, "the log line does not say the run keeps what it read"},
        {WRITTEN_OVER, "the damaged file was written over"},
        {FOLDER_WRITABLE, "the child could still write the folder"},
    };
    EXPECT_EQ(status, 0) << (meaning.count(status) ? meaning.at(status) : "the child failed");
    EXPECT_EQ(kxtest::readFile(file), damaged) << "the file is unchanged";
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"profiles.dat"});
}

}  // namespace
