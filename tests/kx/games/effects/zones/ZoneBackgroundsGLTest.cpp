// The zone backgrounds over the shipped resources in the running game, drawn for real and read back: the
// facade builds each zone's background, the heads-up frame over the picture, the slam's shake moving what is
// drawn after the background, a locked world-map zone at 30 % opacity. Every background is written to
// build/screens/ to look at.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "kx/data/Config.h"
#include "kx/games/Board.h"
#include "kx/games/effects/Effects.h"
#include "kx/games/effects/zones/Zone0_big.h"
#include "kx/games/effects/zones/Zone0_small.h"
#include "kx/games/effects/zones/Zone1_big.h"
#include "kx/games/effects/zones/Zone1_small.h"
#include "kx/games/effects/zones/Zone2_big.h"
#include "kx/games/effects/zones/Zone2_small.h"
#include "kx/games/effects/zones/Zone3_big.h"
#include "kx/games/effects/zones/Zone4_big.h"
#include "kx/games/effects/zones/Zone4_small.h"
#include "kx/games/effects/zones/Zone5_big.h"
#include "kx/games/effects/zones/Zone5_small.h"
#include "kx/games/effects/zones/Zone6_big.h"
#include "kx/games/effects/zones/Zone6_small.h"
#include "kx/games/effects/zones/ZoneBackgrounds.h"
#include "kx/games/match3/Match3.h"
#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/Graphics.h"
#include "support/GameAtMenu.h"
#include "support/ScriptedRandom.h"

namespace kx {
namespace {

class ZoneBackgroundsGLTest : public kxtest::GameAtMenu {
protected:
    static tavix::Graphics& g() { return *container().getGraphics(); }
    static void clear() {
        g().resetTransform();
        g().setBackground(tavix::Color(0.0f, 0.0f, 0.0f, 1.0f));
        g().clear();
    }
    /// Clears, draws and ends the frame the way the container does.
    static void frame(BgEffect& bg) {
        clear();
        bg.render(g());
        g().resetTransform();
    }
    static std::array<int, 3> rgb(int x, int y) {
        auto px = driver->pixel(x, y);
        return {px[0], px[1], px[2]};
    }
    static bool black(int x, int y) { return rgb(x, y) == std::array<int, 3>{0, 0, 0}; }
};

// The dynamic type of a background; the object is reached before typeid, which then only reads it.
const std::type_info& typeOf(const BgEffect& bg) { return typeid(bg); }

const D ZONES[] = {D::ZONE0, D::ZONE1, D::ZONE2, D::ZONE3, D::ZONE4, D::ZONE5, D::ZONE6};

TEST_F(ZoneBackgroundsGLTest, TheFacadeBuildsEachZonesBackgroundAndKeepsItForOtherValues) {
    Effects& effects = *Config::effects;
    for (D zone : ZONES) {
        SCOPED_TRACE(zone.name());
        effects.reset(zone, true);
        ASSERT_TRUE(effects.eff_bg);
        auto made = makeBigBackground(zone, true);
        EXPECT_EQ(typeOf(*effects.eff_bg), typeOf(*made));
        // A second or so of animation, then the frame as a player sees it behind the board.
        for (int i = 0; i < 90; ++i) effects.updateBack(16);
        clear();
        effects.renderBack(g());
        g().resetTransform();
        EXPECT_FALSE(black(512, 420)) << "the picture fills the board's window";
        EXPECT_FALSE(black(5, 400)) << "the frame's rail";
        kxtest::GameDriver::saveFrame("zone-big-" + std::to_string(zone.idx));
    }
    BgEffect* kept = effects.eff_bg.get();
    effects.reset(D::MATCH3, true);
    EXPECT_EQ(effects.eff_bg.get(), kept) << "not a zone: the old background stays";
    effects.reset(D::ZONE0, false);
    EXPECT_NE(effects.eff_bg.get(), kept);
}

// The registered resources, noting every lookup that finds nothing.
class CheckedArt : public ZoneArt {
public:
    std::shared_ptr<tavix::Image> sprite(const std::string& sheet, const std::string& name) override {
        return noted(ZoneArt::sprite(sheet, name), sheet + " " + name);
    }
    std::shared_ptr<tavix::Image> picture(const std::string& path) override {
        return noted(ZoneArt::picture(path), path);
    }
    std::shared_ptr<tavix::ParticleSystem> system(const std::string& key) override {
        return noted(ZoneArt::system(key), key);
    }
    std::vector<std::string> asked, missing;

private:
    template <class T>
    std::shared_ptr<T> noted(std::shared_ptr<T> found, const std::string& what) {
        asked.push_back(what);
        if (!found) missing.push_back(what);
        return found;
    }
};

TEST_F(ZoneBackgroundsGLTest, EverythingTheBackgroundsLookUpIsInThePack) {
    auto art = std::make_shared<CheckedArt>();
    auto random = Random::seeded(3);
    std::vector<std::unique_ptr<BgEffect>> all;
    all.push_back(std::make_unique<Zone0_big>(true, art));
    all.push_back(std::make_unique<Zone1_big>(true, art));
    all.push_back(std::make_unique<Zone2_big>(true, random, art));
    all.push_back(std::make_unique<Zone3_big>(true, random, art));
    all.push_back(std::make_unique<Zone4_big>(true, art));
    all.push_back(std::make_unique<Zone5_big>(true, random, art));
    all.push_back(std::make_unique<Zone6_big>(true, art));
    all.push_back(std::make_unique<Zone0_small>(false, art));
    all.push_back(std::make_unique<Zone1_small>(false, art));
    all.push_back(std::make_unique<Zone2_small>(false, art));
    all.push_back(std::make_unique<Zone4_small>(false, art));
    all.push_back(std::make_unique<Zone5_small>(false, art));
    all.push_back(std::make_unique<Zone6_small>(false, art));
    EXPECT_GT(art->asked.size(), 80u);
    EXPECT_TRUE(art->missing.empty()) << testing::PrintToString(art->missing);
}

TEST_F(ZoneBackgroundsGLTest, TheFrameCoversThePictureOnlyWhenAskedFor) {
    Zone0_big bare(false), framed(true);
    EXPECT_FALSE(bare.hud);
    ASSERT_TRUE(framed.hud);
    frame(bare);
    auto picture = rgb(5, 400);
    auto inside = rgb(512, 420);
    frame(framed);
    EXPECT_NE(rgb(5, 400), picture) << "the rail lies over the picture";
    EXPECT_EQ(rgb(512, 420), inside) << "the board's window shows the picture";
}

TEST_F(ZoneBackgroundsGLTest, DuringTheSlamWhatIsDrawnAfterTheBackgroundShakesWithIt) {
    // Delay 20000; then dx = 9 - 5 = 4 and dy = 0 - 5 = -5 in every shaking frame.
    auto random = std::make_shared<kxtest::ScriptedRandom>(std::vector<int>{0, 9, 0});
    Zone5_big zone(true, random);
    zone.update(20000);
    // Picture and frame in place before the slam: the left rail reaches the left edge.
    frame(zone);
    EXPECT_FALSE(black(1, 300));
    int updates = 0;
    while (zone.STATE != Zone5_big::State::SLAM && updates++ < 100) zone.update(16);
    ASSERT_EQ(zone.STATE, Zone5_big::State::SLAM);

    auto redSquare = [] {
        g().setColor(tavix::Color(1.0f, 0.0f, 0.0f, 1.0f));
        g().fillRect(600, 400, 20, 20);
    };
    clear();
    zone.render(g());
    redSquare();
    kxtest::GameDriver::saveFrame("zone-big-5-slam");
    EXPECT_TRUE(black(1, 300)) << "the picture moved 4 to the right";
    EXPECT_TRUE(black(512, 765)) << "and 5 up";
    EXPECT_EQ(rgb(622, 405), (std::array<int, 3>{255, 0, 0})) << "the square moved 4 to the right";
    EXPECT_EQ(rgb(610, 396), (std::array<int, 3>{255, 0, 0})) << "and 5 up";
    EXPECT_NE(rgb(602, 405), (std::array<int, 3>{255, 0, 0}));
    EXPECT_NE(rgb(610, 417), (std::array<int, 3>{255, 0, 0}));
    g().resetTransform();

    // The engine resets the transform before the next frame; once the slam is over nothing is shifted.
    while (zone.STATE == Zone5_big::State::SLAM && updates++ < 200) zone.update(16);
    ASSERT_EQ(zone.STATE, Zone5_big::State::NULL_);
    clear();
    zone.render(g());
    redSquare();
    EXPECT_FALSE(black(1, 300));
    EXPECT_EQ(rgb(602, 405), (std::array<int, 3>{255, 0, 0}));
    EXPECT_NE(rgb(622, 405), (std::array<int, 3>{255, 0, 0}));
    g().resetTransform();
}

TEST_F(ZoneBackgroundsGLTest, ALockedWorldMapZoneIsFaintAndStillOrNotDrawnAtAll) {
    Zone4_small open(false), locked(true);
    // The middle of the first small cloud.
    int x = 134 + open.clouds1.view.getImage()->getWidth() / 2, y = 110 + open.clouds1.view.getImage()->getHeight() / 2;
    frame(open);
    auto full = rgb(x, y);
    ASSERT_GT(full[0] + full[1] + full[2], 300);
    frame(locked);
    auto faint = rgb(x, y);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(faint[std::size_t(c)], full[std::size_t(c)] * 0.3, 3) << c;
    for (int i = 0; i < 60; ++i) locked.update(16);
    frame(locked);
    EXPECT_EQ(rgb(x, y), faint) << "a locked zone does not move";

    Zone6_small closed(true);
    for (int i = 0; i < 60; ++i) closed.update(16);
    frame(closed);
    for (int py = 217; py < 317; py += 5)
        for (int px = 700; px < 800; px += 5) ASSERT_TRUE(black(px, py)) << px << "," << py;
}

TEST_F(ZoneBackgroundsGLTest, TheSmallBackgroundsOverTheWorldMap) {
    auto map = Config::getInstance().getImage("BG_MAP_BOTTOM");
    ASSERT_TRUE(map);
    for (bool locked : {false, true}) {
        std::vector<std::unique_ptr<BgEffect>> smalls;
        for (D zone : ZONES) smalls.push_back(makeSmallBackground(zone, locked));
        for (int i = 0; i < 90; ++i)
            for (auto& s : smalls) s->update(16);
        clear();
        map->draw(0, 0);
        for (auto& s : smalls) s->render(g());
        kxtest::GameDriver::saveFrame(locked ? "zone-small-locked" : "zone-small-open");
    }
}

}  // namespace
}  // namespace kx

namespace kx {
namespace {

// A match-three level of the zone played from its loading card until the board has flown in; the frame as
// the player sees it. Zones 0 to 3 have the warm frame, 4 to 6 the cool one.
TEST(ZonePlayScreenGLTest, TheBoardSitsOverTheZonesBackgroundInBothLooks) {
    kxtest::GameDriver game;
    ASSERT_TRUE(game.stepUntil(D::MENU));
    Config::profiles->add("Ivy", 0);
    Config::MODUS = D::MATCH3;
    const std::pair<D, D> levels[] = {{D::ZONE1, D::LEVEL12}, {D::ZONE5, D::LEVEL52}};
    for (auto [zone, level] : levels) {
        SCOPED_TRACE(zone.name());
        game.game().ZONE = zone;
        game.game().loadLevel(level, false);
        ASSERT_TRUE(game.stepUntil(D::MATCH3, 900));
        auto match3 = std::dynamic_pointer_cast<Match3>(game.game().getState(D::MATCH3));
        ASSERT_TRUE(match3);
        // The story and tutorial boxes of the level are not what this picture is about: drop them, and wait
        // until the board has flown in and rests.
        auto settled = [&] {
            return match3->board() && match3->board()->mounted && match3->phase() == Board::State::NULL_;
        };
        for (int i = 0; i < 600 && !settled(); ++i) {
            Config::profiles->clearMessages();
            Config::curMsg = nullptr;
            game.step();
        }
        ASSERT_TRUE(settled());
        game.step(40);
        ASSERT_TRUE(Config::effects && Config::effects->eff_bg);
        EXPECT_EQ(typeOf(*Config::effects->eff_bg), typeOf(*makeBigBackground(zone, true)));
        EXPECT_FALSE(game.pixel(5, 400) == (std::array<std::uint8_t, 4>{0, 0, 0, 255})) << "the frame's rail";
        game.screenshot("play-zone" + std::to_string(zone.idx), 1);
    }
}

}  // namespace
}  // namespace kx
