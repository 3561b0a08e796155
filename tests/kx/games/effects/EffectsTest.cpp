// The effects facade: which systems each event starts where, with which sound in which order; banners and
// isEnded; the front layer standing still under a message box; finished systems leaving the list.
#include <gtest/gtest.h>

#include "kx/data/Config.h"
#include "kx/games/BoardFixture.h"
#include "kx/games/effects/Effects.h"
#include "support/RecordingEffectServices.h"
#include "support/StillBox.h"

using kx::D;
using kx::Effects;
using Events = std::vector<std::string>;

namespace {

// Each fixture builds its own recording services and an Effects over them, so every case starts
// from an empty record. It clears curMsg because a leftover message box would freeze the front
// layer. The ZONE0 reset is why a background factory set before the fixture is built is called
// first with zone 0.
struct EffectsFixture {
    EffectsFixture() : services(std::make_shared<kxtest::RecordingEffectServices>()), effects(services) {
        kx::Config::curMsg = nullptr;
        effects.reset(D::ZONE0, true);
    }
    // Lists each running system's id and position in list order. It dereferences effects, so it
    // assumes the list exists, which holds for the fixture's Effects but not necessarily for the
    // silent one.
    std::vector<std::pair<std::string, std::pair<float, float>>> running() const {
        std::vector<std::pair<std::string, std::pair<float, float>>> out;
        for (auto& s : *effects.effects) out.push_back({s->getId(), {s->getX(), s->getY()}});
        return out;
    }
    std::shared_ptr<kxtest::RecordingEffectServices> services;
    Effects effects;
};

// Keeps the zone it was made for, so a test can tell which factory call made the current
// background; drawing and updating do nothing.
class CountingBackground : public kx::BgEffect {
public:
    explicit CountingBackground(int zone) : zone(zone) {}
    void render(tavix::Graphics&) override {}
    void update(int) override {}
    int zone;
};

}  // namespace

// Each case names the record an event must leave, and the order counts: a bomb starts its system
// and then sounds, while a bonus sounds first. Events with no system, such as a shuffle, leave
// only a sound.
TEST(EffectsTest, EachEventStartsItsSystemsAndSoundsInOrder) {
    struct Case {
        const char* name;
        void (*event)(Effects&);
        Events events;
    } cases[] = {
        {"a tile break", [](Effects& e) { e.Block(10, 20, 2); }, {"system BUTTONS2"}},
        {"a bomb sounds after", [](Effects& e) { e.Bomb(10, 20); }, {"system BOMB", "sound BOMB"}},
        {"a bonus sounds before", [](Effects& e) { e.Bonus(10, 20); }, {"sound BONUS", "system BONUS"}},
        {"a button", [](Effects& e) { e.Button(10, 20, 1); }, {"sound ENDUR", "system BUTTONS1"}},
        {"a failed swap", [](Effects& e) { e.Dumb(); }, {"sound DUMB"}},
        {"a mount", [](Effects& e) { e.Mount(10, 20); }, {"system MOUNT", "sound MOUNT"}},
        {"a score", [](Effects& e) { e.Score("10.png", 10, 20); }, {"system SCORE 10.png"}},
        {"a shuffle", [](Effects& e) { e.Shuffle(); }, {"sound SHUFFLE"}},
        {"a solve", [](Effects& e) { e.Solve(); }, {"sound SOLVE"}},
        {"swaps sound like a cluster", [](Effects& e) { e.Swaps(); }, {"sound CLUSTER"}},
        {"a cross", [](Effects& e) { e.Torl(10, 20); }, {"system TORL", "sound TORL"}},
        {"a banner of zones 0 to 3", [](Effects& e) { e.Message(D::ZONE3, "txt_go.png", 10, 20); },
         {"system STARS_YELLOW", "system MESSAGE1 l_txt_go.png"}},
        {"a banner of zones 4 to 6", [](Effects& e) { e.Message(D::ZONE4, "txt_go.png", 10, 20); },
         {"system STARS_WHITE", "system MESSAGE2 h_txt_go.png"}},
    };
    // A fresh fixture per case keeps one event's record and systems out of the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EffectsFixture f;
        c.event(f.effects);
        EXPECT_EQ(f.services->events, c.events);
        // Every system a case started, banners and their stars included, must sit at the event's
        // (10, 20).
        for (auto& [id, at] : f.running()) EXPECT_EQ(at, (std::pair<float, float>{10, 20})) << id;
    }
    // The cells' own effects are handed back, never listed.
    EffectsFixture f;
    // Fuse and Bubble return their system to the caller without adding it, so the list stays
    // empty.
    EXPECT_EQ(f.effects.Fuse()->getId(), "FUSE");
    EXPECT_EQ(f.effects.Bubble()->getId(), "BUBBLE");
    EXPECT_TRUE(f.effects.effects->empty());
}

TEST(EffectsTest, AClusterLeavesItsLastCellWithoutABurst) {
    kxtest::BoardFixture board({"######", "#GOBW#", "######"});
    EffectsFixture f;
    // Three cells give one sound and two bursts, at the first two cells, 50 pixels apart on the
    // same row.
    f.effects.Cluster(board.board.grid, {21, 22, 23});
    EXPECT_EQ(f.services->events, (Events{"sound CLUSTER", "system CLUSTER", "system CLUSTER"}));
    using Place = std::pair<std::string, std::pair<float, float>>;
    EXPECT_EQ(f.running(), (std::vector<Place>{{"CLUSTER", {89, 165}}, {"CLUSTER", {139, 165}}}));
    // A single cell is its own last cell, so only the sound is left.
    EffectsFixture one;
    one.effects.Cluster(board.board.grid, {21});
    EXPECT_EQ(one.services->events, (Events{"sound CLUSTER"}));
}

TEST(EffectsTest, LightningBoltsRunFromTheSpecialThroughTheStruckCells) {
    kxtest::BoardFixture board({"######", "#GOBW#", "#WGOB#", "######"});
    EffectsFixture f;
    // The single LIGHTNING system sits at the special's (64, 140), not at any cell.
    f.effects.LightningMatch3(D::ORANGE, 64, 140, board.board.grid, {21, 22, 43});
    EXPECT_EQ(f.services->events, (Events{"system LIGHTNING", "sound WHOLE"}));
    using Place = std::pair<std::string, std::pair<float, float>>;
    EXPECT_EQ(f.running(), (std::vector<Place>{{"LIGHTNING", {64, 140}}}));
    // The special's own cell is left out: two points make one bolt.
    auto& bolts = *f.effects.lightningBolts;
    ASSERT_TRUE(bolts.fx.has_value());
    EXPECT_EQ(bolts.fx->size(), 2u);
    EXPECT_EQ(bolts.fxPointer, 1);
    // The cell points are consumed by the chain, so the shared point buffer is empty afterwards.
    EXPECT_TRUE(f.effects.pts.empty());
    EXPECT_EQ(bolts.GLOW_COLOR, tavix::Color(1.0f, 0.4f, 0.0f, 1.0f));

    EffectsFixture none;
    // With no struck cells the system and sound still fire, but no chain is built.
    none.effects.LightningEndur(D::GREEN, 64, 140, board.board.grid, {});
    EXPECT_EQ(none.services->events, (Events{"system LIGHTNING", "sound WHOLE"}));
    EXPECT_FALSE(none.effects.lightningBolts->fx.has_value());
}

TEST(EffectsTest, ABannerEndsTheWaitOnlyWhenItHasFinished) {
    EffectsFixture f;
    EXPECT_TRUE(f.effects.isEnded());
    f.effects.Message(D::ZONE0, "txt_cleared.png", 550, 330);
    EXPECT_FALSE(f.effects.isEnded());
    // A message box freezes the front layer: the banner's time stands still.
    kx::Config::curMsg = std::make_shared<kxtest::StillBox>();
    // Two hundred frozen frames would be 3200 ms, well past the banner's length, if they counted.
    for (int i = 0; i < 200; ++i) f.effects.updateFront(16);
    kx::Config::curMsg = nullptr;
    EXPECT_FALSE(f.effects.isEnded());
    int updates = 0;
    // The cap of 500 updates (8000 ms) makes a banner that never ends fail instead of hang. The
    // bounds below allow 100 to 112 updates.
    while (!f.effects.isEnded() && updates < 500) {
        f.effects.updateFront(16);
        updates++;
    }
    // The banner's 1700 ms, give or take its first frame: the frozen frames did not count.
    EXPECT_GE(updates * 16, 1600);
    EXPECT_LE(updates * 16, 1800);
    // Finished systems leave the list; an endless one stays.
    f.effects.addEffect(f.effects.Fuse(), 0, 0);
    f.effects.Bomb(0, 0);
    for (int i = 0; i < 100; ++i) f.effects.updateFront(16);
    ASSERT_EQ(f.effects.effects->size(), 1u);
    EXPECT_EQ(f.effects.effects->front()->getId(), "FUSE");
}

TEST(EffectsTest, AResetDropsTheRunningSystemsAndMakesTheZoneBackground) {
    std::vector<int> made;
    // The factory is static and this lambda captures a local vector by reference, so it is cleared
    // at the end; otherwise later tests would call into a dead capture.
    Effects::setBackgroundFactory([&](D zone, bool) {
        made.push_back(zone.idx);
        return std::make_unique<CountingBackground>(zone.idx);
    });
    EffectsFixture f;
    f.effects.Bomb(1, 2);
    f.effects.reset(D::ZONE4, true);
    EXPECT_TRUE(f.effects.effects->empty());
    EXPECT_EQ(dynamic_cast<CountingBackground&>(*f.effects.eff_bg).zone, 4);
    f.effects.Bomb(1, 2);
    // MATCH3 is not a zone: no background is made and the ZONE4 one stays, so made ends as {0, 4},
    // with 0 from the fixture's own reset.
    f.effects.reset(D::MATCH3, true);
    EXPECT_TRUE(f.effects.effects->empty());
    EXPECT_EQ(dynamic_cast<CountingBackground&>(*f.effects.eff_bg).zone, 4) << "not a zone: the old background";
    EXPECT_EQ(made, (std::vector<int>{0, 4}));
    Effects::setBackgroundFactory(nullptr);
}

TEST(EffectsTest, TheSilentFacadeShowsAndPlaysNothing) {
    std::vector<int> made;
    Effects::setBackgroundFactory([&](D zone, bool) {
        made.push_back(zone.idx);
        return std::make_unique<CountingBackground>(zone.idx);
    });
    kxtest::BoardFixture board({"######", "#GOBW#", "#WGOB#", "######"});
    // The silent facade is one shared object. Every call below must leave no systems, no
    // background, no bolts and no points, and isEnded stays true.
    Effects& none = *Effects::none();
    none.reset(D::ZONE3, true);
    none.Block(1, 2, 1);
    none.Bomb(1, 2);
    none.Bonus(1, 2);
    none.Button(1, 2, 1);
    none.Cluster(board.board.grid, {21, 22, 23});
    none.LightningMatch3(D::ORANGE, 64, 140, board.board.grid, {21, 22, 43});
    none.LightningEndur(D::GREEN, 64, 140, board.board.grid, {21, 22});
    none.Message(D::ZONE3, "txt_go.png", 550, 330);
    none.Mount(1, 2);
    none.Score("10.png", 1, 2);
    none.Torl(1, 2);
    none.updateBack(16);
    none.updateFront(16);
    // The list may not exist at all on the silent facade, so a null list passes as well as an
    // empty one.
    EXPECT_TRUE(!none.effects || none.effects->empty());
    EXPECT_TRUE(none.isEnded()) << "no banner to wait for";
    EXPECT_FALSE(none.eff_bg);
    EXPECT_TRUE(made.empty()) << "no background made";
    EXPECT_FALSE(none.lightningBolts);
    EXPECT_TRUE(none.pts.empty());
    EXPECT_FALSE(none.Fuse());
    EXPECT_FALSE(none.Bubble());
    EXPECT_EQ(Effects::none(), Effects::none()) << "one shared object";
    Effects::setBackgroundFactory(nullptr);
}
