// The puzzle and the jigsaw in a small game without a display: the puzzle's fly-in effect and "go" banner
// under a message box, and pausing and resuming the level's clock. (The jigsaw's entry needs its picture
// atlas: the GL test enters it.)
#include <gtest/gtest.h>

#include <algorithm>

#include "kx/games/jigsaw/Jigsaw.h"
#include "kx/games/match3/PlayFixture.h"
#include "kx/games/puzzle/Puzzle.h"
#include "support/RecordingMessageBoxFactory.h"

using kx::D;

namespace {

// Builds a puzzle or jigsaw state over a fake 1024 by 768 container and a play game. The effects
// send every event to a recording services object, so tests can count the events.
struct Entry {
    // Sets the shared Config for one test: no box up, a profile named Ann, and effects that
    // record. MODUS is PUZZLE for both kinds of state, so only the level's LEVEL and TYPE tell
    // them apart. Both levels allow 2 moves.
    explicit Entry(D mode) : services(std::make_shared<kxtest::RecordingEffectServices>()) {
        kx::Config::curMsg = nullptr;
        kx::Config::profiles->add("Ann", 0);
        kx::Config::MODUS = D::PUZZLE;
        kx::Config::effects = std::make_shared<kx::Effects>(services);
        kx::LevelDescriptor& level = game.level;
        level.ZONE = D::ZONE0;
        level.MOVES = 2;
        if (mode == D::PUZZLE) {
            level.LEVEL = D::LEVEL1;
            level.TYPE = D::PUZZLE;
            auto cells = kxtest::layout({"########", "#......#", "#GGOG..#", "########"});
            // The layout comes back as one row-major list 20 columns wide, so it is cut into 13
            // rows of 20. Row r takes cells r*20 to r*20+19; for example, row 2 is cells 40 to 59.
            // The list must therefore hold at least 260 cells.
            for (int r = 0; r < 13; ++r) level.DATA.emplace_back(cells.begin() + r * 20, cells.begin() + r * 20 + 20);
            state = std::make_shared<kx::Puzzle>();
        } else {
            level.LEVEL = D::LEVEL19;
            level.TYPE = D::JIGSAW;
            state = std::make_shared<kx::Jigsaw>();
        }
    }
    // Puts the shared box and effects back, so the next test starts with no box up and no recorder
    // attached.
    ~Entry() {
        kx::Config::curMsg = nullptr;
        kx::Config::effects = kx::Effects::none();
    }

    void enter() { state->enter(*container.container, game); }
    void frames(int n) {
        // Each update passes 16 ms, so frames(200) covers 3.2 s of game time.
        for (int i = 0; i < n; ++i) state->update(*container.container, game, 16);
    }
    int count(const std::string& event) const {
        return int(std::count(services->events.begin(), services->events.end(), event));
    }

    // Declared first, so it is built before every other member and before the constructor body
    // runs, and it is destroyed last.
    kxtest::DefaultsGuard defaults;
    kxtest::UserData data;
    kxtest::FakeContainer container{1024, 768};
    kxtest::PlayGame game;
    // Config::effects was built from this object, and keeping it here keeps the recorder alive
    // while the test reads its events.
    std::shared_ptr<kxtest::RecordingEffectServices> services;
    // Held as the base state; tests cast it to Puzzle or Jigsaw to read their fields.
    std::shared_ptr<tavix::BasicGameState> state;
};

}  // namespace

TEST(PuzzleJigsawEntryTest, ThePuzzleFliesInWithItsBannerAlsoUnderABox) {
    // Runs the same checks with and without a box up, so a box must not hold back the sound, the
    // banner or the fly-in.
    for (bool box : {false, true}) {
        SCOPED_TRACE(box ? "under a box" : "without a box");
        Entry e(D::PUZZLE);
        // Raised after the constructor, which clears Config::curMsg, and before enter, so the
        // state finds the box on entry.
        if (box) kx::Config::curMsg = std::make_shared<kxtest::RecordingMessageBoxFactory::Box>();
        e.enter();
        EXPECT_EQ(e.count("sound MOUNT"), 1);
        EXPECT_EQ(e.count("system MESSAGE1 l_txt_go.png"), 1);
        // 200 updates of 16 ms give the board time to finish mounting and return to the waiting
        // phase.
        e.frames(200);
        auto& puzzle = dynamic_cast<kx::Puzzle&>(*e.state);
        EXPECT_TRUE(puzzle.board->mounted);
        EXPECT_EQ(puzzle.phase(), kx::Puzzle::State::NULL_);
    }
}

TEST(PuzzleJigsawEntryTest, PauseStopsTheLevelClockAndResumeDropsTheRunningBanner) {
    for (D mode : {D::PUZZLE, D::JIGSAW}) {
        SCOPED_TRACE(mode.name());
        Entry e(mode);
        // Null in puzzle mode. Each branch below leaves a banner running in its own way.
        auto* jigsaw = dynamic_cast<kx::Jigsaw*>(e.state.get());
        if (jigsaw) {
            // The picture restored and its banner running.
            jigsaw->loadJigsaw(nullptr);
            // Marks the jigsaw finished and in its end animation without entering it, so its end
            // waits only on the banner started below.
            jigsaw->complete = true;
            jigsaw->STATE = kx::Jigsaw::State::ENDANIM;
            kx::Config::effects->Message(D::ZONE0, "txt_cleared.png", 600, 330);
        } else {
            e.enter();  // the "go" banner runs
        }
        auto& stats = kx::Statistics::getInstance();
        // ASSERT rather than EXPECT, because the clock is dereferenced on the next lines.
        ASSERT_TRUE(stats.stopWatch_);
        EXPECT_TRUE(stats.stopWatch_->running);
        EXPECT_FALSE(kx::Config::effects->isEnded());
        e.state->pause(D::ZONE0);
        EXPECT_FALSE(stats.stopWatch_->running);
        e.state->resume(D::ZONE0);
        EXPECT_TRUE(stats.stopWatch_->running);
        EXPECT_TRUE(kx::Config::effects->isEnded());
        if (jigsaw) {
            // With the banner gone the end comes on the next update.
            e.frames(1);
            EXPECT_EQ(jigsaw->STATE, kx::Jigsaw::State::ENDED);
        }
    }
}
