// The options file: defaults on first start, what each setter writes, and that it survives a restart.
#include <gtest/gtest.h>

#include "kx/data/UserData.h"
#include "kx/data/persist/WorkedExamples.h"

namespace {

using namespace kx;
using Bytes = std::vector<uint8_t>;

TEST(OptionsTest, FirstStartWritesTheDefaults) {
    kxtest::UserData data;
    EXPECT_EQ(data.bytes("options.dat"), kxtest::defaultOptionsFile());
    // A defaultProfile of -1 means no profile is current; windowMode false is what makes
    // isFullScreen report true, which the next test checks from the other side.
    Option& o = Config::options->getOptions();
    EXPECT_EQ(o.defaultProfile, -1);
    EXPECT_FLOAT_EQ(o.volume_sfx, 0.7f);
    EXPECT_FLOAT_EQ(o.volume_music, 0.7f);
    EXPECT_FALSE(o.windowMode);
    EXPECT_FALSE(o.customCursors);
    EXPECT_TRUE(Config::options->isFullScreen());
    EXPECT_FALSE(Config::options->useCustomCursors());
}

TEST(OptionsTest, SaveOptionsTakesSoundMusicCursorsWindowInThatOrder) {
    kxtest::UserData data;
    // The sound and music values differ, 0.0 and 1.0, so a swapped pair would show up at the two
    // volume offsets below.
    Config::options->saveOptions(0.0f, 1.0f, true, false);
    Bytes file = data.bytes("options.dat");
    // ASSERT, not EXPECT: the fixed offsets below index into the file, so a shorter file must stop
    // the test before they are read.
    ASSERT_EQ(file.size(), 139u);
    EXPECT_EQ(file[0x7D], 1) << "customCursors";
    EXPECT_EQ(Bytes(file.begin() + 0x82, file.begin() + 0x86), (Bytes{0x3F, 0x80, 0x00, 0x00})) << "volume_music";
    EXPECT_EQ(Bytes(file.begin() + 0x86, file.begin() + 0x8A), (Bytes{0x00, 0x00, 0x00, 0x00})) << "volume_sfx";
    EXPECT_EQ(file[0x8A], 0) << "windowMode";
    EXPECT_TRUE(Config::options->isFullScreen());

    // Every value flips from the first save, so the reread below cannot pass on values left over
    // from before.
    Config::options->saveOptions(0.25f, 0.5f, false, true);
    // A second Options built on the same folder acts as a restart: it knows only what options.dat
    // holds.
    Options restarted(data.folder().string());
    const Option& o = restarted.getOptions();
    EXPECT_FLOAT_EQ(o.volume_sfx, 0.25f);
    EXPECT_FLOAT_EQ(o.volume_music, 0.5f);
    EXPECT_FALSE(o.customCursors);
    EXPECT_TRUE(o.windowMode);
    EXPECT_FALSE(restarted.isFullScreen());
}

TEST(OptionsTest, DefaultProfileSurvivesARestart) {
    kxtest::UserData data;
    Config::options->setDefaultProfile(2);
    Options restarted(data.folder().string());
    EXPECT_EQ(restarted.getDefaultProfile(), 2);
}

}  // namespace
