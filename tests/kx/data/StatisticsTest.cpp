// The running level's numbers and its play clock on an injected clock.
#include <gtest/gtest.h>

#include "kx/data/Statistics.h"
#include "kx/data/UserData.h"
#include "support/FakeClock.h"

namespace {

using namespace kx;

// Tests the counters of the Statistics singleton and its stopwatch, with time driven by a fake
// clock so that elapsed milliseconds are exact. The singleton keeps its counts and its watch
// between tests, so the fixture clears all game data before and after each one. Play time runs
// from startWatch through any pauses until stopWatch or postRender. It is kept in whole seconds
// and is unaffected by jumps of the wall clock.
class StatisticsTest : public testing::Test {
protected:
    void SetUp() override { kxtest::clearGameData(); }
    void TearDown() override { kxtest::clearGameData(); }
    kxtest::ScopedFakeClock clock;
    Statistics& s = Statistics::getInstance();
};

TEST_F(StatisticsTest, Counting) {
    s.initTilesLeft(3);
    s.setTilesLeft(5);
    EXPECT_EQ(s.tilesLeft, 0);
    EXPECT_EQ(s.tilesBroken, 5);
    s.setBiggestCascade(4);
    s.setBiggestCascade(2);
    // setBiggestCascade keeps the maximum, so 4 followed by 2 leaves 4.
    EXPECT_EQ(s.biggestCascade, 4);
    s.initMovesLeft(20);
    // setMovesLeft takes a change: three calls with -1 take 20 to 17 and count 3 used, while
    // movesMax keeps the initial 20.
    for (int i = 0; i < 3; ++i) s.setMovesLeft(-1);
    EXPECT_EQ(s.movesLeft, 17);
    EXPECT_EQ(s.movesUsed, 3);
    EXPECT_EQ(s.movesMax, 20);
    s.addScore(40);
    s.addScore(2);
    s.addSpecialsUsed();
    EXPECT_EQ(s.score, 42);
    EXPECT_EQ(s.specialsUsed, 1);
    s.reset();
    // The sum checks every counter at once for zero after reset.
    EXPECT_EQ(s.score + s.tilesLeft + s.tilesBroken + s.movesLeft + s.movesUsed + s.movesMax + s.biggestCascade +
                  s.specialsUsed, 0);
}

TEST_F(StatisticsTest, PlayTimeCountsPausesAndDropsTheMilliseconds) {
    s.startWatch();
    clock->advance(20000);
    s.pauseWatch();
    EXPECT_FALSE(s.stopWatch_->running);
    clock->advance(10000);  // paused, still counted
    s.resumeWatch();
    clock->advance(31900);
    // 20000 + 10000 while paused + 31900 gives 61900 ms.
    EXPECT_EQ(s.stopWatch_->getElapsedTime(), 61900);
    s.stopWatch();
    // stopWatch stores whole seconds, so 61900 ms becomes 61.0, and it drops the watch.
    EXPECT_EQ(s.playTime, 61.0);
    EXPECT_EQ(s.stopWatch_, nullptr);
    // Without a clock the play time stays.
    s.stopWatch();
    EXPECT_EQ(s.playTime, 61.0);
}

TEST_F(StatisticsTest, SettingTheSystemTimeChangesNoPlayTime) {
    // The wall clock goes back an hour, then forward a day, while the level runs and while it is paused.
    auto wall = std::make_shared<kxtest::FakeClock>(1000, 1'800'000'000'000);
    tavix::WallClock::setDefault(wall);
    s.startWatch();
    clock->advance(4000);
    wall->advance(-3'600'000);
    s.pauseWatch();
    clock->advance(3000);
    wall->advance(86'400'000);
    s.resumeWatch();
    clock->advance(2500);
    s.stopWatch();
    // Only the watch's clock counts: 4000 + 3000 + 2500 = 9500 ms, which is kept as 9 seconds.
    EXPECT_EQ(s.playTime, 9.0);
}

TEST_F(StatisticsTest, APausedWatchAnswersTheTimeItWasPausedAt) {
    StopWatch watch;
    watch.start();
    clock->advance(2500);
    watch.pause();
    clock->advance(7000);
    EXPECT_EQ(watch.getElapsedTime(), 2500);
    // getElapsedTimeSecs truncates, so 2500 ms gives 2.
    EXPECT_EQ(watch.getElapsedTimeSecs(), 2);
    // A second pause keeps the first moment; once resumed, the paused time counts again.
    watch.pause();
    EXPECT_EQ(watch.getElapsedTime(), 2500);
    watch.resume();
    clock->advance(500);
    // 2500 ms before the pause, 7000 ms paused and 500 ms after the resume give 10000.
    EXPECT_EQ(watch.getElapsedTime(), 10000);
}

TEST_F(StatisticsTest, AStoppedWatchKeepsItsTime) {
    StopWatch watch;
    watch.start();
    clock->advance(1999);
    watch.stop();
    clock->advance(5000);
    // The elapsed time stays frozen after stop, and 1999 ms rounds down to 1 second.
    EXPECT_EQ(watch.getElapsedTime(), 1999);
    EXPECT_EQ(watch.getElapsedTimeSecs(), 1);
}

TEST_F(StatisticsTest, ResetLeavesTheClockAndPostRenderStillTakesItsTime) {
    kxtest::UserData data;
    Config::MODUS = D::MATCH3;
    // A mode and a default profile are set up so that postRender has a profile to add the play
    // time to, which is checked at the end.
    Config::profiles->add("Pip", 3);
    s.startWatch();
    clock->advance(5000);
    s.reset();
    // reset clears the counters but keeps the running watch, so 5000 ms before it and 2500 ms
    // after it sum to 7 seconds.
    ASSERT_NE(s.stopWatch_, nullptr);
    clock->advance(2500);
    LevelDescriptor level;
    level.LEVEL = D::LEVEL0;
    level.ZONE = D::ZONE0;
    // postRender stops the watch, records 7.0 as play time and sets postRender_, and the next
    // reset clears both.
    s.postRender(level, false);
    EXPECT_EQ(s.playTime, 7.0);
    EXPECT_TRUE(s.postRender_);
    EXPECT_EQ(s.stopWatch_, nullptr);
    EXPECT_EQ(Config::profiles->getDefault()->playTime, 7.0);
    s.reset();
    EXPECT_FALSE(s.postRender_);
    EXPECT_EQ(s.playTime, 0.0);
}

}  // namespace
