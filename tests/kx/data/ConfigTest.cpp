// Config's part in the saved files and the pending messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "kx/data/UserData.h"
#include "kx/games/Hud.h"
#include "kx/games/effects/Effects.h"
#include "org/brenlo/tavix/util/ProcessDefaults.h"
#include "support/RecordingGameFactory.h"
#include "support/RecordingMessageBoxFactory.h"

namespace {

using namespace kx;
namespace fs = std::filesystem;

// Tests Config's static helpers and process-wide state outside the resource list. It covers the
// time formatter and the snapshot and restore of Config's statics and other game singletons
// through ProcessDefaults. It covers loadOptions, which creates the user folder and files, picks
// the effects facade and empties the message queue. It also follows the path from queued messages
// to message boxes. Messages are queued on Config::profiles, and checkNewMessages asks the
// installed message box factory for a box for the head of the queue only while no box is current;
// removeMessage drops the queued entry and clears the current box.
TEST(ConfigTest, FormatTime) {
    // The value splits into three fields, for example 3725 = 1 × 3600 + 2 × 60 + 5, giving
    // 01:02.05; the first field widens past two digits, so 360000 gives 100:00.00.
    struct Case {
        int seconds;
        const char* text;
    } cases[] = {{0, "00:00.00"}, {59, "00:00.59"}, {60, "00:01.00"}, {3725, "01:02.05"}, {35999, "09:59.59"},
                 {360000, "100:00.00"}};
    for (const auto& c : cases) EXPECT_EQ(Config::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST(ConfigTest, ItsStaticsAreProcessDefaultsThatAGuardPutsBack) {
    using tavix::ProcessDefaults;
    using Names = std::vector<std::string>;
    // The snapshot is taken before anything changes, so changed lists exactly what this test
    // touched.
    const ProcessDefaults::Snapshot saved = ProcessDefaults::save();
    kxtest::UserData data;  // reads the three files into Config
    Config::MODUS = D::PUZZLE;
    Config::music["MAIN"] = "kx/music/main.ogg";
    Config::getInstance().isInitialized = true;
    EXPECT_EQ(ProcessDefaults::changed(saved),
              (Names{"Config::MODUS", "Config::UAC", "Config::folderLock", "Config::options", "Config::scores",
                     "Config::profiles",
                     "Config::music", "Config::isInitialized"}));

    // restore puts each value back, so the checks below see nulls, an empty map and false again.
    ProcessDefaults::restore(saved);
    EXPECT_EQ(ProcessDefaults::changed(saved), Names{});
    EXPECT_EQ(Config::MODUS, D::NULL_);
    EXPECT_FALSE(Config::UAC);
    EXPECT_FALSE(Config::options);
    EXPECT_FALSE(Config::profiles);
    EXPECT_TRUE(Config::music.empty());
    EXPECT_FALSE(Config::getInstance().isInitialized);
}

TEST(ConfigTest, TheLevelsRecordCellFactoryAndSeedSourceAreProcessDefaultsToo) {
    using tavix::ProcessDefaults;
    using Names = std::vector<std::string>;
    const ProcessDefaults::Snapshot saved = ProcessDefaults::save();
    // Statistics is a singleton, and its score and stopwatch are covered by the snapshot.
    auto& stats = kx::Statistics::getInstance();
    const int score = stats.score;
    stats.score = score + 120;
    stats.startWatch();
    kx::Hud::bp = std::make_shared<kx::BlockPool>(std::vector<D>{D::GREEN}, nullptr, kx::Random::seeded(1));
    kx::Random::setSeedSource(kx::Random::seeded(3));
    Names changed = ProcessDefaults::changed(saved);
    // Sorted so that the check does not depend on the order in which changed reports the names.
    std::sort(changed.begin(), changed.end());
    EXPECT_EQ(changed, (Names{"Hud::bp", "Random seed source", "Statistics"}));

    ProcessDefaults::restore(saved);
    EXPECT_EQ(ProcessDefaults::changed(saved), Names{});
    EXPECT_EQ(stats.score, score);
    EXPECT_FALSE(stats.stopWatch_);
    EXPECT_FALSE(kx::Hud::bp);
}

TEST(ConfigTest, LoadOptionsMakesTheUserFolderWithItsParentsAndTheThreeFiles) {
    // With false, the folder is not created, so loadOptions must make it together with its missing
    // parent.
    kxtest::UserData data(false);
    ASSERT_FALSE(fs::exists(data.folder().parent_path()));
    Config::getInstance().loadOptions();
    EXPECT_EQ(Config::UAC, data.folder().string());
    EXPECT_TRUE(fs::is_directory(data.folder()));
    for (const char* name : {"options.dat", "scores.dat", "profiles.dat"}) EXPECT_TRUE(fs::is_regular_file(data.file(name))) << name;
    // A second start reuses the folder and the files as they are.
    Config::options->setDefaultProfile(7);
    Config::getInstance().loadOptions();
    EXPECT_EQ(Config::options->getDefaultProfile(), 7);
}

TEST(ConfigTest, LoadOptionsMakesTheEffectsFacade) {
    // The recording factory makes no facade; this one makes a real one each time it is asked.
    struct Factory : kxtest::RecordingGameFactory {
        // Records the call and keeps each facade so the test can compare it with Config::effects.
        std::shared_ptr<Effects> makeEffects() override {
            calls.push_back("effects");
            made.push_back(std::make_shared<Effects>());
            return made.back();
        }
        std::vector<std::shared_ptr<Effects>> made;
    };
    kxtest::UserData data(false);
    // Without a game, or with one that makes no facade, the silent one stands in.
    Config::getInstance().loadOptions();
    EXPECT_EQ(Config::effects, Effects::none());
    Config::setGameFactory(std::make_shared<kxtest::RecordingGameFactory>());
    Config::getInstance().loadOptions();
    EXPECT_EQ(Config::effects, Effects::none());
    auto factory = std::make_shared<Factory>();
    Config::setGameFactory(factory);
    Config::getInstance().loadOptions();
    ASSERT_EQ(factory->made.size(), 1u);
    // Only a factory that returns a facade replaces the silent one, and it is asked once per
    // loadOptions.
    EXPECT_EQ(Config::effects, factory->made[0]);
    EXPECT_EQ(factory->calls, std::vector<std::string>{"effects"});
}

TEST(ConfigTest, LoadOptionsEmptiesTheQueue) {
    kxtest::UserData data;
    Config::profiles->addMessage(D::CLEAR, D::LEVEL1);
    Config::getInstance().loadOptions();
    EXPECT_EQ(Config::profiles->messagCount(), 0);
}

TEST(ConfigTest, EachKindOfMessageGetsItsBox) {
    // Each case holds the message kind, its subject, and how the recording factory describes the
    // box it made; the CLEAR and game-over boxes are made without the container.
    struct Case {
        D kind;
        D what;
        const char* box;
    } cases[] = {
        {D::ACHM, D::ACH_ZONE0, "AchievementMsg(container, ACHM, ACH_ZONE0)"},
        {D::ACHP, D::ACH_ZONE1, "AchievementMsg(container, ACHP, ACH_ZONE1)"},
        {D::GLOB, D::SCORE, "AchievementMsg(container, GLOB, SCORE)"},
        {D::SINS, D::GREED, "AchievementMsg(container, SINS, GREED)"},
        {D::STRY, D::CONV_STORY30, "StoryLineMsg(container, STRY, CONV_STORY30)"},
        {D::TUTOR, D::TUTOR_M3_16, "TutorMsg(container, TUTOR, TUTOR_M3_16)"},
        {D::LOCK, D::SPECIAL_BOM, "UnlockedMsg(container, LOCK, SPECIAL_BOM)"},
        {D::CLEAR, D::LEVEL4, "LevelClearedMsg(CLEAR, LEVEL4)"},
        {D::GAMES, D::ENDUR, "OpenGameMsg(container, GAMES, ENDUR)"},
        {D::GAME_OVER_ENDUR, D::LEVEL7, "GameOverEndurMsg(GAME_OVER_ENDUR, LEVEL7)"},
        {D::GAME_OVER_PUZZLE, D::LEVEL69, "GameOverPuzzleMsg(GAME_OVER_PUZZLE, LEVEL69)"},
    };
    kxtest::UserData data;
    auto factory = std::make_shared<kxtest::RecordingMessageBoxFactory>();
    Config::setMessageBoxFactory(factory);
    // Any non-null pointer stands for the container; the factory only records it.
    auto* container = reinterpret_cast<tavix::GameContainer*>(factory.get());
    for (const auto& c : cases) {
        factory->made.clear();
        Config::profiles->addMessage(c.kind, c.what);
        // With no box showing, the head of the queue gets a box, which becomes curMsg.
        Config::checkNewMessages(container);
        EXPECT_EQ(factory->made, std::vector<std::string>{c.box});
        EXPECT_NE(Config::curMsg, nullptr);
        // Removing the shown message clears curMsg and empties the queue for the next case.
        Config::profiles->removeMessage(c.kind, c.what);
        EXPECT_EQ(Config::curMsg, nullptr);
        EXPECT_EQ(Config::profiles->messagCount(), 0);
    }
}

TEST(ConfigTest, BoxesComeOneAtATimeInQueueOrder) {
    kxtest::UserData data;
    auto factory = std::make_shared<kxtest::RecordingMessageBoxFactory>();
    Config::setMessageBoxFactory(factory);
    Profiles& p = *Config::profiles;
    p.addMessage(D::LOCK, D::SPECIAL_BOM);
    p.addMessage(D::CLEAR, D::LEVEL4);
    // With a null container, the factory records "none" in the box's description.
    Config::checkNewMessages(nullptr);
    Config::checkNewMessages(nullptr);  // the first box still shows
    EXPECT_EQ(factory->made, std::vector<std::string>{"UnlockedMsg(none, LOCK, SPECIAL_BOM)"});
    // The shown message stays queued, as KIND~WHAT, until it is removed.
    EXPECT_EQ(p.getMessage(0), "LOCK~SPECIAL_BOM");
    p.removeMessage(D::LOCK, D::SPECIAL_BOM);
    Config::checkNewMessages(nullptr);
    EXPECT_EQ(factory->made.back(), "LevelClearedMsg(CLEAR, LEVEL4)");
    p.removeMessage(D::CLEAR, D::LEVEL4);
    Config::checkNewMessages(nullptr);
    EXPECT_EQ(factory->made.size(), 2u);
    EXPECT_EQ(Config::curMsg, nullptr);
}

TEST(ConfigTest, RemoveMessageTakesTheFirstOfTwinsAndAlwaysClearsTheBox) {
    kxtest::UserData data;
    Profiles& p = *Config::profiles;
    p.addMessage(D::CLEAR, D::LEVEL3);
    p.addMessage(D::STRY, D::CONV_STORY0);
    // The same message queued twice is kept twice.
    p.addMessage(D::CLEAR, D::LEVEL3);
    EXPECT_EQ(p.getMessage(0), "CLEAR~LEVEL3");
    p.removeMessage(D::CLEAR, D::LEVEL3);
    ASSERT_EQ(p.messagCount(), 2);
    EXPECT_EQ(p.getMessage(0), "STRY~CONV_STORY0");
    EXPECT_EQ(p.getMessage(1), "CLEAR~LEVEL3");
    // A box is planted directly to show that removing a message that is not queued still clears
    // the box and leaves the queue alone.
    Config::curMsg = std::make_shared<kxtest::RecordingMessageBoxFactory::Box>();
    p.removeMessage(D::GLOB, D::SCORE);
    EXPECT_EQ(Config::curMsg, nullptr);
    EXPECT_EQ(p.messagCount(), 2);
}

}  // namespace
