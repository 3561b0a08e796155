// The wait for a level's closing banner, which every play mode shares: with banners that never end, the
// closing phase counts only its frames without a message box, gives up after 5 s of them with a log line,
// and hands the level's result over as if the banner had ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kx/data/Config.h"
#include "kx/data/Statistics.h"
#include "kx/data/UserData.h"
#include "kx/data/persist/profiles/Profiles.h"
#include "kx/games/endur/EndurFixture.h"
#include "kx/games/jigsaw/JigsawFixture.h"
#include "kx/games/match3/PlayFixture.h"
#include "kx/games/puzzle/PuzzleFixture.h"
#include "support/RecordingEffectServices.h"
#include "support/RecordingLog.h"
#include "support/StillBox.h"

using kx::D;
using kxtest::at;
using State = kx::Board::State;

namespace {

void endlessBanners() {
    kx::Config::effects = std::make_shared<kx::Effects>(std::make_shared<kxtest::EndlessBanners>());
}

/// A level of one mode played to its end under banners that never end: its closing phase has begun.
class Ending {
public:
    virtual ~Ending() = default;
    /// One 16 ms frame of the mode.
    virtual void frame() = 0;
    /// The closing phase still waits for its banner.
    virtual bool waiting() = 0;
    /// Nothing is left to fly out: only the banner holds the level.
    virtual bool flownOut() = 0;
    /// Runs the mode on after the wait and checks that the level's result reached the game.
    virtual void expectHandedOver() = 0;
};

class Match3Ending : public Ending {
public:
    Match3Ending() : f(picture()) {
        endlessBanners();
        f.play();
        kx::Statistics::getInstance().tilesLeft = 0;
        f.board().STATE = State::CHAIN;
        f.frames();
    }
    void frame() override { f.frames(); }
    bool waiting() override { return f.match3->phase() == State::ENDANIM; }
    bool flownOut() override { return f.board().mount.empty(); }
    void expectHandedOver() override {
        f.frames();
        EXPECT_TRUE(kx::Statistics::getInstance().postRender_);
        EXPECT_EQ(f.match3->phase(), State::NULL_);
    }

private:
    // A ring of walls round three rows with a move; the EMPTY rest never flies.
    static std::vector<std::string> picture() {
        std::vector<std::string> rows(13, std::string(20, '.'));
        const char* ring[] = {"########", "#GGOGBW#", "#OBWBWO#", "#BWOWOB#", "########"};
        for (std::size_t r = 0; r < 5; ++r) rows[r].replace(0, 8, ring[r]);
        return rows;
    }
    kxtest::PlayFixture f;
};

class EndurEnding : public Ending {
public:
    EndurEnding() : f({"#####", "#GB##", "#OO##", "#####"}) {
        endlessBanners();
        // The orange pair breaks the bottom tiles; the green then breaks the last two.
        f.click(2, 1);
        f.settle();
        f.click(1, 1);
        EXPECT_TRUE(f.runUntil(State::ENDANIM));
    }
    void frame() override { f.frame(); }
    bool waiting() override { return f.board.core.STATE == State::ENDANIM; }
    bool flownOut() override { return f.board.mount.empty(); }
    void expectHandedOver() override {
        EXPECT_TRUE(f.runUntil(State::NULL_, 2));
        EXPECT_EQ(f.host.ended, std::vector<bool>{false});
    }

private:
    kxtest::EndurFixture f;
};

class PuzzleEnding : public Ending {
public:
    PuzzleEnding() : f(kxtest::TWO_GROUPS, 2) {
        endlessBanners();
        f.swap(at(2, 3), at(2, 4));
        f.click(at(2, 10));
        f.click(at(2, 11));
        for (int n = 0; n < 1000 && f.puzzle.phase() != State::ENDANIM; ++n) frame();
        EXPECT_EQ(f.puzzle.phase(), State::ENDANIM);
    }
    void frame() override {
        kx::Config::effects->updateBack(16);
        f.puzzle.updateBoard(16, f.level);
        kx::Config::effects->updateFront(16);
    }
    bool waiting() override { return f.puzzle.phase() == State::ENDANIM; }
    bool flownOut() override { return f.puzzle.board->mount.empty(); }
    void expectHandedOver() override {
        frame();
        EXPECT_TRUE(f.puzzle.complete);
        EXPECT_TRUE(kx::Statistics::getInstance().postRender_);
    }

private:
    kxtest::PuzzleFixture f;
};

class JigsawEnding : public Ending {
public:
    JigsawEnding() : f(kxtest::solvedDraws(true)) {
        kx::Config::MODUS = D::PUZZLE;
        kx::Config::profiles->add("Ann", 0);
        endlessBanners();
        f.settle();
        f.press(0);
        f.press(1);
        for (int n = 0; n < 100 && f.jigsaw.STATE != kx::Jigsaw::State::ENDANIM; ++n) f.step();
        EXPECT_EQ(f.jigsaw.STATE, kx::Jigsaw::State::ENDANIM);
    }
    void frame() override { f.step(); }
    bool waiting() override { return f.jigsaw.STATE == kx::Jigsaw::State::ENDANIM; }
    bool flownOut() override { return true; }
    void expectHandedOver() override {
        f.step();
        EXPECT_EQ(f.jigsaw.STATE, kx::Jigsaw::State::TEARDOWN);
        auto& profiles = *kx::Config::profiles;
        auto p = profiles.getDefault();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->score, 240);
        EXPECT_TRUE(p->zonPuzzle.contains(1)) << "the next zone is reached";
        std::vector<std::string> queue;
        for (int i = 0; i < profiles.messagCount(); ++i) queue.push_back(profiles.getMessage(i));
        EXPECT_NE(std::find(queue.begin(), queue.end(), "CLEAR~LEVEL9"), queue.end());
    }

private:
    kxtest::DefaultsGuard defaults;
    kxtest::UserData data;
    kxtest::JigsawFixture f;
};

}  // namespace

TEST(PlayDriverTest, AClosingBannerThatNeverEndsHoldsTheLevelFiveSecondsWithoutABox) {
    struct Mode {
        const char* name;
        std::function<std::unique_ptr<Ending>()> finish;
    } modes[] = {
        {"match-three", [] { return std::make_unique<Match3Ending>(); }},
        {"endurance", [] { return std::make_unique<EndurEnding>(); }},
        {"puzzle", [] { return std::make_unique<PuzzleEnding>(); }},
        {"jigsaw", [] { return std::make_unique<JigsawEnding>(); }},
    };
    struct Boxes {
        const char* name;
        /// Frames of the closing phase with a box up, then without, and so on; the last stretch without runs on.
        /// The first box lasts longer than any fly-out, so the wait for the banner starts when it goes.
        std::vector<int> spans;
    } boxes[] = {
        {"a box over the fly-out", {200}},
        {"and one of 8 s in the middle of the wait", {200, 100, 500}},
        {"and one from the frame before the wait would end", {200, 312, 60}},
    };
    // 5 s at 16 ms a frame: after 312 frames without a box (4992 ms) the level still waits, the 313th
    // (5008 ms) ends the wait.
    constexpr int FREE_FRAMES = 313;
    for (const auto& mode : modes) {
        for (const auto& b : boxes) {
            SCOPED_TRACE(std::string(mode.name) + ": " + b.name);
            kxtest::RecordingLog log;
            auto level = mode.finish();
            ASSERT_TRUE(level->waiting());
            std::vector<bool> boxed;
            for (std::size_t s = 0; s < b.spans.size(); ++s) boxed.insert(boxed.end(), std::size_t(b.spans[s]), s % 2 == 0);
            auto box = std::make_shared<kxtest::StillBox>();
            int frames = 0, unboxed = 0;
            bool lastBoxed = false;
            while (level->waiting() && frames < 2000) {
                lastBoxed = std::size_t(frames) < boxed.size() && boxed[std::size_t(frames)];
                kx::Config::curMsg = lastBoxed ? box : nullptr;
                level->frame();
                unboxed += !lastBoxed;
                if (++frames == b.spans[0]) {
                    ASSERT_TRUE(level->flownOut());
                }
            }
            kx::Config::curMsg = nullptr;
            EXPECT_FALSE(lastBoxed) << "the wait never ends under a box";
            EXPECT_EQ(unboxed, FREE_FRAMES);
            EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                                    [](const std::string& l) { return l.find("closing banner") != std::string::npos; }),
                      1);
            EXPECT_TRUE(log.has("WARN:the level's closing banner did not end within 5000 ms; the level ends without it"));
            level->expectHandedOver();
        }
    }
}
