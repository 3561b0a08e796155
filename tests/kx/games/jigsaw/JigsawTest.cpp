// The jigsaw without a display: the fly-in, neighbours with the row wrap, open hit boxes, the glide's timing,
// selection by press and drag, the solved test after a swap and what the end records, in its order.
#include <gtest/gtest.h>

#include <algorithm>

#include "kx/data/Config.h"
#include "kx/data/Statistics.h"
#include "kx/data/UserData.h"
#include "kx/data/persist/profiles/Profiles.h"
#include "kx/games/BoardFixture.h"
#include "kx/games/effects/Effects.h"
#include "kx/games/jigsaw/Jigsaw.h"
#include "kx/games/jigsaw/JigsawFixture.h"
#include "support/DefaultsGuard.h"
#include "support/RecordingEffectServices.h"
#include "support/ScriptedRandom.h"

using kx::D;
using kx::Jigsaw;
using State = Jigsaw::State;

using kxtest::JigsawFixture;
using kxtest::solvedDraws;

// The default fixture's draws scramble every piece. After sixteen updates the board is still in
// MOUNT and a press selects nothing; one more update turns the state to NULL_ and sets mounted,
// while one piece still has mount_ set.
TEST(JigsawTest, OnePieceFliesInPerUpdateAndPressesWaitForTheLast) {
    JigsawFixture f;
    f.step(16);
    EXPECT_EQ(f.jigsaw.STATE, State::MOUNT);
    f.press(5);
    EXPECT_EQ(f.jigsaw.b1, nullptr);
    f.step();
    EXPECT_EQ(f.jigsaw.STATE, State::NULL_);
    EXPECT_TRUE(f.jigsaw.mounted);
    // The last piece is still growing: a press on it is ignored.
    auto growing = std::find_if(f.jigsaw.grid.begin(), f.jigsaw.grid.end(), [](auto& p) { return p->mount_; });
    ASSERT_NE(growing, f.jigsaw.grid.end());
    // Notify addresses the growing piece by its slot number rather than by screen coordinates, and
    // still leaves b1 null.
    f.jigsaw.Notify((*growing)->pos, false);
    EXPECT_EQ(f.jigsaw.b1, nullptr);
}

// The update that picks a piece also grows it once, so nine more growing updates plus that one
// make ten. Only after mount_ clears at scale 1 does the next update move x off the centre at
// 512,384.
TEST(JigsawTest, APieceGrowsInAtTheMiddleOverTenUpdatesThenGlidesToItsSlot) {
    JigsawFixture f;
    f.step();
    // Placed, mounted and grown once in the update that picks it.
    auto growing = std::find_if(f.jigsaw.grid.begin(), f.jigsaw.grid.end(), [](auto& p) { return p->mount_; });
    ASSERT_NE(growing, f.jigsaw.grid.end());
    auto piece = *growing;
    float last = 0.0f;
    // Each check comes before the step that follows it, so the loop ends with the tenth update
    // done.
    for (int u = 1; u <= 9; ++u) {
        SCOPED_TRACE(u);
        EXPECT_TRUE(piece->mount_);
        EXPECT_GT(piece->scale, last);
        EXPECT_LT(piece->scale, 1.0f);
        EXPECT_EQ(piece->x, 512.0f) << "no glide while growing";
        EXPECT_EQ(piece->y, 384.0f);
        last = piece->scale;
        f.step();
    }
    EXPECT_FALSE(piece->mount_);
    EXPECT_EQ(piece->scale, 1.0f);
    EXPECT_EQ(piece->x, 512.0f);
    f.step();
    EXPECT_NE(piece->x, 512.0f) << "the glide starts on the next update";
    EXPECT_EQ(piece->scale, 1.0f);
}

// Each neighbours array holds up, right, down and left as slot numbers, with -1 for none. In the
// four-wide grid slot 11 has 7 above (11-4), 12 and 10 beside and 15 below. Slot 3's right is 4
// and slot 4's left is 3, though they sit in different rows.
TEST(JigsawTest, NeighboursWrapFromTheEndOfOneRowToTheStartOfTheNext) {
    JigsawFixture f;
    f.settle();
    struct Case {
        int slot;
        std::array<int, 4> neighbours;  // up, right, down, left
    } cases[] = {{0, {-1, 1, 4, -1}}, {3, {-1, 4, 7, 2}}, {4, {0, 5, 8, 3}}, {11, {7, 12, 15, 10}}, {15, {11, -1, -1, 14}}};
    for (const auto& c : cases) EXPECT_EQ(f.jigsaw.grid[std::size_t(c.slot)]->neighbours, c.neighbours) << c.slot;

    // The last piece of the first row swaps with the first of the second, across the frame.
    std::string three = f.name(3), four = f.name(4);
    // Slot 4 counts as slot 3's right neighbour, so this second press starts a swap instead of
    // moving the selection.
    f.press(3);
    f.press(4);
    ASSERT_EQ(f.jigsaw.STATE, State::SWAP);
    // b1 is the piece pressed first, from slot 3, and its target is slot 4's position.
    EXPECT_EQ(f.jigsaw.b1->mtX, Jigsaw::Piece::xOf(4));
    EXPECT_EQ(f.jigsaw.b1->mtY, Jigsaw::Piece::yOf(4));
    f.settle();
    EXPECT_EQ(f.name(3), four);
    EXPECT_EQ(f.name(4), three);
    // Neighbours follow the slot, not the piece: the piece now at the top right has no piece above.
    EXPECT_EQ(f.jigsaw.grid[3]->neighbours, (std::array<int, 4>{-1, 4, 7, 2}));
    EXPECT_EQ(f.jigsaw.grid[3]->pos, 3);
}

// All three presses use row y 241. At x 483 the press lands in slot 1's box while 482 misses, so
// that box's left edge lies between the two; 382 misses as well.
TEST(JigsawTest, APressOnTheBorderBetweenTwoPiecesHitsNothing) {
    JigsawFixture f;
    f.settle();
    f.jigsaw.mousePressed(0, 482, 241);
    EXPECT_EQ(f.jigsaw.b1, nullptr);
    f.jigsaw.mousePressed(0, 382, 241);
    EXPECT_EQ(f.jigsaw.b1, nullptr);
    f.jigsaw.mousePressed(0, 483, 241);
    EXPECT_EQ(f.jigsaw.b1, f.jigsaw.grid[1]);
}

// The glide is eased: 85 of the 100 pixels are covered in the first five updates, and the last
// pixel takes until update 20. moving clears one update later, and the SWAP is judged one after
// that.
TEST(JigsawTest, AHundredPixelMoveLandsOnUpdateTwentyAndIsJudgedOnTwentyTwo) {
    JigsawFixture f;
    f.settle();
    f.press(0);
    f.press(1);
    auto moving = f.jigsaw.b1;
    const float start = moving->x;
    f.step(5);
    EXPECT_EQ(moving->x, start + 85);
    f.step(14);
    EXPECT_EQ(moving->x, start + 99);
    f.step();  // 20
    EXPECT_EQ(moving->x, start + 100);
    EXPECT_TRUE(moving->moving);
    f.step();  // 21
    EXPECT_FALSE(moving->moving);
    EXPECT_EQ(f.jigsaw.STATE, State::SWAP);
    f.step();  // 22
    EXPECT_EQ(f.jigsaw.STATE, State::NULL_);
    // Once judged, the grid is reordered, so slot 1 now holds the piece that started in slot 0.
    EXPECT_EQ(f.jigsaw.grid[1], moving);
}

// In the four-wide grid, slot 5's neighbours are 1, 6, 9 and 4; slots 10 and 15 are not among
// them. Each selecting press plays BUTTON, so only a second press onto a neighbour adds a second
// sound, and a drag adds none.
TEST(JigsawTest, PressesAndDragsSelectSwapOrDeselect) {
    using Action = std::function<void(JigsawFixture&)>;
    struct Case {
        const char* name;
        std::vector<Action> actions;
        bool swapping;
        std::vector<std::string> sounds;
        bool kept = false;  // the piece pressed first stays selected
    } cases[] = {
        {"press a neighbour", {[](auto& f) { f.press(5); }, [](auto& f) { f.press(6); }}, true, {"BUTTON", "BUTTON"}},
        {"press the piece again", {[](auto& f) { f.press(5); }, [](auto& f) { f.press(5); }}, false, {"BUTTON"}},
        {"press a piece that is no neighbour", {[](auto& f) { f.press(5); }, [](auto& f) { f.press(10); }}, false,
         {"BUTTON"}},
        {"drag onto a neighbour", {[](auto& f) { f.press(5); }, [](auto& f) { f.drag(5, 9); }}, true, {"BUTTON"}},
        {"drag onto a piece that is no neighbour", {[](auto& f) { f.press(5); }, [](auto& f) { f.drag(5, 15); }},
         false, {"BUTTON"}},
        {"drag that stays inside the piece", {[](auto& f) { f.press(5); }, [](auto& f) { f.drag(5, 5); }}, false,
         {"BUTTON"}, true},
    };
    // Every case gets a fresh, settled fixture, so no selection or sound carries over between
    // cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JigsawFixture f;
        f.settle();
        for (const auto& a : c.actions) a(f);
        EXPECT_EQ(f.jigsaw.STATE == State::SWAP, c.swapping);
        EXPECT_EQ(f.sounds, c.sounds);
        if (c.kept) {
            ASSERT_EQ(f.jigsaw.b1, f.jigsaw.grid[5]);
            EXPECT_TRUE(f.jigsaw.b1->pulse);
        } else if (!c.swapping) {
            EXPECT_EQ(f.jigsaw.b1, nullptr);
            for (auto& p : f.jigsaw.grid) EXPECT_FALSE(p->pulse);
        }
    }
}

// solvedDraws(false) draws i-1 for each range size i from 16 down to 2, so each Fisher-Yates step
// exchanges a slot with itself and arr() order survives. complete is set only after a swap is
// judged. The first swap breaks the order, and swapping back restores it.
TEST(JigsawTest, AShuffleThatComesOutSolvedIsRecognisedOnlyAfterASwap) {
    JigsawFixture f(solvedDraws(false));
    f.settle();
    for (int k = 0; k < 16; ++k) EXPECT_EQ(f.name(k), Jigsaw::arr()[std::size_t(k)]);
    EXPECT_FALSE(f.jigsaw.complete);
    f.press(0);
    f.press(1);
    f.settle();
    EXPECT_FALSE(f.jigsaw.complete);
    f.press(0);
    f.press(1);
    // Twenty-four updates exceed the 22 a neighbour swap needs to be judged, and in that time the
    // state reaches TEARDOWN.
    f.step(24);
    EXPECT_TRUE(f.jigsaw.complete);
    EXPECT_EQ(f.jigsaw.STATE, State::TEARDOWN);
}

// solvedDraws(true) turns the last draw into 0, which exchanges the first two names, so slot 0
// starts with "0_1" and one swap of slots 0 and 1 restores the picture.
TEST(JigsawTest, RestoringThePictureScoresAndRecordsTheZoneInOrder) {
    kxtest::UserData data;
    kx::Config::MODUS = D::PUZZLE;
    kx::Config::profiles->add("Ann", 0);
    auto services = std::make_shared<kxtest::RecordingEffectServices>();
    kx::Config::effects = std::make_shared<kx::Effects>(services);
    kx::Config::effects->reset(D::ZONE0, true);

    JigsawFixture f(solvedDraws(true));
    f.level.STORY_AFTER = D::CONV_END_MATCH3;
    f.settle();
    EXPECT_EQ(f.name(0), "0_1");
    f.press(0);
    f.press(1);
    f.step(22);
    ASSERT_TRUE(f.jigsaw.complete);
    EXPECT_EQ(f.jigsaw.STATE, State::ENDANIM);
    auto& stats = kx::Statistics::getInstance();
    // Each of the 16 pieces shows a 15-point popup, so the score is 16 × 15 = 240.
    EXPECT_EQ(stats.score, 240);
    int popups = int(std::count(services->events.begin(), services->events.end(), "system SCORE 15.png"));
    EXPECT_EQ(popups, 16);
    // Five seconds of play, so the profile shows whether the clock stopped before the result was recorded.
    ASSERT_TRUE(stats.stopWatch_);
    stats.stopWatch_->startTime -= 5000;
    // The loop is capped at 1000 frames, so an end animation that never finishes fails the next
    // check instead of hanging.
    for (int frames = 0; f.jigsaw.STATE == State::ENDANIM && frames < 1000; ++frames) f.step();
    EXPECT_EQ(f.jigsaw.STATE, State::ENDED);
    f.step();
    EXPECT_EQ(f.jigsaw.STATE, State::TEARDOWN);

    auto& profiles = *kx::Config::profiles;
    auto p = profiles.getDefault();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->score, 240);
    // Moving startTime back by 5000 yields a play time of exactly 5.0, so the milliseconds are
    // recorded as seconds.
    EXPECT_EQ(p->playTime, 5.0);
    EXPECT_TRUE(p->zonPuzzle.contains(0));
    EXPECT_TRUE(p->zonPuzzle.contains(1));
    // The conversation after the level is queued before the level-cleared message.
    std::vector<std::string> queue;
    for (int i = 0; i < profiles.messagCount(); ++i) queue.push_back(profiles.getMessage(i));
    auto story = std::find(queue.begin(), queue.end(), "STRY~CONV_END_MATCH3");
    auto cleared = std::find(queue.begin(), queue.end(), "CLEAR~LEVEL9");
    ASSERT_NE(story, queue.end());
    ASSERT_NE(cleared, queue.end());
    EXPECT_LT(story - queue.begin(), cleared - queue.begin());
    // Nothing more happens until the state is left.
    f.step(10);
    EXPECT_EQ(p->score, 240);
    kx::Config::effects = kx::Effects::none();
}

// The tutorial pages are queued only for LEVEL9 with a score of 0; a score of 15 or LEVEL19 queues
// none. Each case builds its own UserData and profile, so message queues do not accumulate across
// cases.
TEST(JigsawTest, OnlyTheFirstZonesJigsawQueuesItsTutorialPagesWhileNothingIsScored) {
    struct Case {
        D level;
        int score;
        bool pages;
    } cases[] = {{D::LEVEL9, 0, true}, {D::LEVEL9, 15, false}, {D::LEVEL19, 0, false}};
    for (const auto& c : cases) {
        kxtest::UserData data;
        kx::Config::profiles->add("Ann", 0);
        JigsawFixture f;
        f.level.LEVEL = c.level;
        f.jigsaw.checkTutorMessages(f.level);  // still flying in: nothing yet
        EXPECT_EQ(kx::Config::profiles->messagCount(), 0);
        f.settle();
        // The score is set after the fly-in ends, just before the check that can queue pages.
        kx::Statistics::getInstance().score = c.score;
        f.jigsaw.checkTutorMessages(f.level);
        std::vector<std::string> queue;
        for (int i = 0; i < kx::Config::profiles->messagCount(); ++i) queue.push_back(kx::Config::profiles->getMessage(i));
        std::vector<std::string> pages;
        if (c.pages) pages = {"TUTOR~TUTOR_JI_0", "TUTOR~TUTOR_JI_1", "TUTOR~TUTOR_JI_2"};
        EXPECT_EQ(queue, pages) << c.level.name() << " " << c.score;
    }
}

// The jigsaw gets its own Statistics, Effects and empty Profiles through LevelContext. Its score,
// stopwatch and popups must land there, while the process-wide Statistics and Config::effects stay
// untouched.
TEST(JigsawTest, AJigsawPlaysIntoTheLevelObjectsItIsHandedNotTheGamesOwn) {
    kx::Statistics stats;
    auto services = std::make_shared<kxtest::RecordingEffectServices>();
    std::shared_ptr<kx::Effects> effects = std::make_shared<kx::Effects>(services);
    std::unique_ptr<kx::Profiles> noProfiles;
    // The guard is declared after stats, effects and noProfiles, so it is destroyed before them
    // and restores the defaults while they still exist.
    kxtest::DefaultsGuard defaults;
    kx::Config::curMsg = nullptr;
    Jigsaw jigsaw(std::make_shared<kxtest::ScriptedRandom>(solvedDraws(true)), std::make_shared<kxtest::ConstantRandom>(0),
                  [](const std::string&) {}, kx::LevelContext(stats, effects, noProfiles));
    kx::LevelDescriptor level;
    level.LEVEL = D::LEVEL9;
    level.ZONE = D::ZONE0;
    jigsaw.loadJigsaw(nullptr);
    // This frame mirrors JigsawFixture::step, but drives the local effects rather than
    // Config::effects.
    auto frame = [&] {
        effects->updateBack(16);
        jigsaw.step(16, level);
        effects->updateFront(16);
    };
    auto resting = [&] {
        bool still = jigsaw.STATE == State::NULL_;
        for (auto& p : jigsaw.grid) still = still && !p->mount_ && !p->moving && p->x == p->mtX && p->y == p->mtY;
        return still;
    };
    for (int f = 0; f < 2000 && !resting(); ++f) frame();
    // With the first two pieces exchanged by the draws, pressing slot 0 then slot 1 swaps them
    // back and solves the picture.
    for (int slot : {0, 1})
        jigsaw.mousePressed(0, int(Jigsaw::Piece::xOf(slot)) + 50, int(Jigsaw::Piece::yOf(slot)) + 50);
    for (int f = 0; f < 1000 && jigsaw.STATE != State::TEARDOWN; ++f) frame();

    ASSERT_EQ(jigsaw.STATE, State::TEARDOWN);
    EXPECT_EQ(stats.score, 240);
    // The level's stopwatch is released by the time the state reaches TEARDOWN.
    EXPECT_FALSE(stats.stopWatch_);
    EXPECT_EQ(std::count(services->events.begin(), services->events.end(), "system SCORE 15.png"), 16);
    EXPECT_EQ(kx::Statistics::getInstance().score, 0);
    EXPECT_EQ(kx::Config::effects, kx::Effects::none());
}
