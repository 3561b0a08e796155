// The pause screen in the running game, over a stand-in level that notes what the engine does to it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kx/data/Config.h"
#include "kx/games/effects/Effects.h"
#include "kx/games/effects/zones/BigBackground.h"
#include "kx/states/submenus/PauseState.h"
#include "org/brenlo/tavix/Input.h"
#include "org/brenlo/tavix/state/BasicGameState.h"
#include "org/brenlo/tavix/state/transition/FadeInTransition.h"
#include "org/brenlo/tavix/state/transition/FadeOutTransition.h"
#include "support/GameDriver.h"

namespace {

using kx::Config;
using kx::D;
using kxtest::GameDriver;

/// Takes the place of the story level: notes enter, pause and resume.
class StandInLevel : public tavix::BasicGameState {
public:
    // Taking the story level's id lets SetUp enter this level, and lets pauseState name it as the
    // state being paused.
    D getID() const override { return D::MATCH3; }
    void init(tavix::GameContainer&, tavix::StateBasedGame&) override {}
    void enter(tavix::GameContainer&, tavix::StateBasedGame&) override { calls.push_back("enter"); }
    void exit(tavix::GameContainer&, tavix::StateBasedGame&) override {}
    // Each call records the zone it receives, so the test can check that pause and resume get the
    // zone set in ZONE.
    void pause(D zone) override { calls.push_back("pause " + zone.name()); }
    void resume(D zone) override { calls.push_back("resume " + zone.name()); }
    void start(tavix::StateBasedGame&) override {}
    void render(tavix::GameContainer&, tavix::StateBasedGame&, tavix::Graphics&) override {}
    void update(tavix::GameContainer&, tavix::StateBasedGame&, int) override {}
    // Records the engine's calls in the order they arrive.
    std::vector<std::string> calls;
};

class PauseStateGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.stepUntil(D::MENU));
        game.game().addState(level);
        game.game().enterState(D::MATCH3);
        ASSERT_TRUE(game.stepUntil(D::MATCH3));
        // Drops the "enter" logged while reaching the level, so the expectations below start at
        // the first pause.
        level->calls.clear();
    }
    // Clears the zone that pauseIn set, so the next test does not start with it.
    void TearDown() override { game.game().ZONE = D::NULL_; }

    // A reference dynamic_cast throws std::bad_cast if the PAUSED state is not a PauseState.
    kx::PauseState& screen() { return dynamic_cast<kx::PauseState&>(*game.game().getState(D::PAUSED)); }
    /// What the heads-up display does on P: the level is remembered and the pause screen fades in.
    void pauseIn(D zone) {
        // Set before the pause begins, because the pause screen picks its picture and stars from
        // the zone.
        game.game().ZONE = zone;
        const tavix::Color black(0.0f, 0.0f, 0.0f, 1.0f);
        game.game().pauseState(D::MATCH3, D::PAUSED, std::make_unique<tavix::FadeOutTransition>(black, 300),
                               std::make_unique<tavix::FadeInTransition>(black, 300));
        // A fatal failure here ends only this helper. The calling test carries on.
        ASSERT_TRUE(game.stepUntil(D::PAUSED));
    }
    /// The twenty blocks as they stand: picture and place.
    std::vector<std::tuple<const tavix::Image*, float, float>> blocks() {
        std::vector<std::tuple<const tavix::Image*, float, float>> out;
        for (const auto& block : screen().getGrid()) {
            // Empty grid cells are skipped. The tuples compare element by element, so two
            // snapshots can be compared whole.
            if (block) out.emplace_back(block->getImage().get(), block->x, block->y);
        }
        return out;
    }

    GameDriver game;
    // Shared with the game through addState, so the fixture can still read calls.
    std::shared_ptr<StandInLevel> level = std::make_shared<StandInLevel>();
};

TEST_F(PauseStateGLTest, EachZoneShowsItsPictureAndStarsAndEveryWayBackResumesTheLevel) {
    // The four ways out of the pause screen. HELD_P and HELD_PAUSE press a key and keep it down.
    enum class Way { ARROW, ESCAPE, HELD_P, HELD_PAUSE };
    struct Row {
        D zone;
        const char* picture;
        const char* stars;
        Way way;
    };
    // Zones 0 to 3 use the l_ picture with yellow stars, and 4 to 6 the h_ picture with white
    // stars. The ways back cycle across the rows.
    const Row rows[] = {
        {D::ZONE0, "l_txt_paused.png", "STARS_YELLOW", Way::ARROW},
        {D::ZONE1, "l_txt_paused.png", "STARS_YELLOW", Way::ESCAPE},
        {D::ZONE2, "l_txt_paused.png", "STARS_YELLOW", Way::HELD_P},
        {D::ZONE3, "l_txt_paused.png", "STARS_YELLOW", Way::HELD_PAUSE},
        {D::ZONE4, "h_txt_paused.png", "STARS_WHITE", Way::ARROW},
        {D::ZONE5, "h_txt_paused.png", "STARS_WHITE", Way::ESCAPE},
        {D::ZONE6, "h_txt_paused.png", "STARS_WHITE", Way::HELD_P},
    };
    for (const Row& row : rows) {
        const std::string zone = row.zone.name();
        // Cleared for each row, so every row expects exactly its own pause and resume.
        level->calls.clear();
        pauseIn(row.zone);
        kx::PauseState& pause = screen();
        ASSERT_NE(pause.getPauseTxt(), nullptr) << zone;
        // A pointer comparison, so the screen must show the very image that Config holds for that
        // name.
        EXPECT_EQ(pause.getPauseTxt(), Config::getInstance().getParticle(row.picture)) << zone;
        ASSERT_EQ(pause.getEffects().size(), 1u) << zone;
        EXPECT_EQ(pause.getEffects()[0]->getId(), row.stars) << zone;
        EXPECT_EQ(pause.getEffects()[0]->getX(), 550.0f);
        EXPECT_EQ(pause.getEffects()[0]->getY(), 330.0f);
        EXPECT_EQ(blocks().size(), std::size_t(kx::PauseState::BLOCKS)) << zone;
        // The zone's large background, without the heads-up frame.
        auto* back = dynamic_cast<kx::BigBackground*>(Config::effects->eff_bg.get());
        ASSERT_NE(back, nullptr) << zone;
        EXPECT_NE(back->bg, nullptr) << zone;
        EXPECT_EQ(back->hud, nullptr) << zone;
        // Pausing calls pause once, with the zone, and nothing else on the level.
        EXPECT_EQ(level->calls, std::vector<std::string>{"pause " + zone});
        game.step(20);
        if (row.zone == D::ZONE2) game.screenshot("pause", 1);
        if (row.zone == D::ZONE5) game.screenshot("pause", 2);

        // The frame count before the input, used to time the way back.
        int frames = game.frames();
        switch (row.way) {
            case Way::ARROW: game.click(542, 464); break;
            case Way::ESCAPE: game.key(tavix::Input::KEY_ESCAPE); break;
            // The key is not released here. The check after the return tests that a held key does
            // not pause again.
            case Way::HELD_P: game.pressKey(tavix::Input::KEY_P); break;
            case Way::HELD_PAUSE: game.pressKey(tavix::Input::KEY_PAUSE); break;
        }
        game.step(3);
        // Three frames after the input, the fade back must already be running.
        EXPECT_TRUE(game.game().transitioning()) << zone;
        ASSERT_TRUE(game.stepUntil(D::MATCH3)) << zone;
        // Two 300 ms fades.
        EXPECT_NEAR((game.frames() - frames) * GameDriver::DELTA, 600, 6 * GameDriver::DELTA) << zone;
        game.step(30);
        EXPECT_EQ(game.state(), D::MATCH3) << "still held, the key does not pause again";
        game.releaseKey(tavix::Input::KEY_P);
        // Both keys are released, so whichever row held one, the next row starts with none down.
        game.releaseKey(tavix::Input::KEY_PAUSE);
        EXPECT_EQ(level->calls, (std::vector<std::string>{"pause " + zone, "resume " + zone})) << zone;
        // Once resumed, the game no longer names a paused state.
        EXPECT_EQ(game.game().getPauseId(), D::NULL_);
        // After the return, MUSIC_ID is the zone's name.
        EXPECT_EQ(Config::MUSIC_ID, zone);
    }
}

// Each pause lays out its blocks afresh, and the blocks move from frame to frame.
TEST_F(PauseStateGLTest, TwoPausesShowTwoArrangementsOfDriftingBlocks) {
    pauseIn(D::ZONE1);
    auto first = blocks();
    ASSERT_EQ(first.size(), std::size_t(kx::PauseState::BLOCKS));
    // Each picture is one of the tile kinds; the blocks drift.
    std::set<const tavix::Image*> pictures;
    for (auto& [picture, x, y] : first) pictures.insert(picture);
    // More than one distinct picture shows that the blocks are not all the same kind.
    EXPECT_GT(pictures.size(), 1u);
    game.step();
    // One frame later the snapshot differs, because the blocks have drifted.
    EXPECT_NE(blocks(), first);

    game.key(tavix::Input::KEY_ESCAPE);
    ASSERT_TRUE(game.stepUntil(D::MATCH3));
    pauseIn(D::ZONE1);
    auto second = blocks();
    ASSERT_EQ(second.size(), first.size());
    // The second pause compares the whole ordered snapshot, pictures and places, with the first.
    EXPECT_NE(second, first);
}

}  // namespace
