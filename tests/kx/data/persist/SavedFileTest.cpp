// Saves never cut the old file short, and an unreadable file is kept as "<name>.bad".
#include <gtest/gtest.h>

#include <filesystem>

#include "kx/data/UserData.h"
#include "kx/data/persist/WorkedExamples.h"

namespace {

using namespace kx;
using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

TEST(SavedFileTest, UnreadableFilesAreKeptAsBadBesideTheNewDefaults) {
    kxtest::UserData data;
    const Bytes scores = kxtest::defaultScoresFile();
    struct Case {
        const char* what;
        const char* name;
        Bytes content;
        Bytes defaults;
    } cases[] = {
        {"empty", "options.dat", {}, kxtest::defaultOptionsFile()},
        {"cut short", "scores.dat", Bytes(scores.begin(), scores.end() - 1), scores},
        {"options where profiles belong", "profiles.dat", kxtest::defaultOptionsFile(), kxtest::emptyProfilesFile()},
    };
    for (const auto& c : cases) {
        // An older ".bad" is replaced.
        kxtest::writeFile(data.file(std::string(c.name) + ".bad"), {'o', 'l', 'd'});
        kxtest::writeFile(data.file(c.name), c.content);
        testing::internal::CaptureStdout();
        Options options(data.folder().string());
        Scores scores(data.folder().string());
        Profiles profiles(data.folder().string());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.what << ": a read failure is silent";
        EXPECT_EQ(data.bytes(std::string(c.name) + ".bad"), c.content) << c.what;
        EXPECT_EQ(data.bytes(c.name), c.defaults) << c.what;
    }
}

TEST(SavedFileTest, AFailedSaveLeavesTheOldFileAndKeepsTheChangeInMemory) {
    kxtest::UserData data;
    Config::options->setDefaultProfile(4);
    const Bytes before = data.bytes("options.dat");
    // The temporary file cannot be made, as when the disk is full or the save is cut off.
    fs::create_directory(data.file("options.dat.tmp"));
    testing::internal::CaptureStdout();
    Config::options->saveOptions(0.1f, 0.2f, true, true);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.rfind("IO Error: ", 0), 0u) << printed;
    EXPECT_NE(printed.find("options.dat.tmp"), std::string::npos) << printed;
    EXPECT_EQ(data.bytes("options.dat"), before);
    EXPECT_TRUE(Config::options->getOptions().windowMode);
    // The next save that works writes the whole state.
    fs::remove(data.file("options.dat.tmp"));
    Config::options->setDefaultProfile(5);
    Options restarted(data.folder().string());
    EXPECT_EQ(restarted.getDefaultProfile(), 5);
    EXPECT_TRUE(restarted.getOptions().windowMode);
    EXPECT_FALSE(fs::exists(data.file("options.dat.tmp")));
}

TEST(SavedFileTest, AMissingFolderReportsEachSaveAndKeepsTheDefaultsInMemory) {
    kxtest::TempDir dir("kxnofolder");
    testing::internal::CaptureStdout();
    Scores scores((dir.path() / "missing").string());
    scores.setScore("Pip", 900000, 61.0, 2);
    std::string printed = testing::internal::GetCapturedStdout();
    // Once for the defaults of the missing file, once for the change.
    EXPECT_EQ(printed.find("IO Error: "), 0u) << printed;
    EXPECT_NE(printed.find("IO Error: ", 1), std::string::npos) << printed;
    ASSERT_EQ(scores.valueExists("pip"), true);
    EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

}  // namespace
