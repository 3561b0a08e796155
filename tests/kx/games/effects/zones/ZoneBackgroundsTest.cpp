// The zone backgrounds without a display: what each draws in which order and where, the eyes' and lamps'
// blinks, the sword's slam with the shift of the drawing context, the small world-map backgrounds open and
// locked, and the makers by zone.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "kx/games/effects/zones/Zone0_big.h"
#include "kx/games/effects/zones/Zone0_small.h"
#include "kx/games/effects/zones/Zone1_big.h"
#include "kx/games/effects/zones/Zone1_small.h"
#include "kx/games/effects/zones/Zone2_big.h"
#include "kx/games/effects/zones/Zone2_small.h"
#include "kx/games/effects/zones/Zone3_big.h"
#include "kx/games/effects/zones/Zone3_small.h"
#include "kx/games/effects/zones/Zone4_big.h"
#include "kx/games/effects/zones/Zone4_small.h"
#include "kx/games/effects/zones/Zone5_big.h"
#include "kx/games/effects/zones/Zone5_small.h"
#include "kx/games/effects/zones/Zone6_big.h"
#include "kx/games/effects/zones/Zone6_small.h"
#include "kx/games/effects/zones/ZoneBackgrounds.h"
#include "support/RecordingGL.h"
#include "support/RecordingZoneArt.h"
#include "support/ScriptedRandom.h"

namespace kx {
namespace {

using Lines = std::vector<std::string>;
using kxtest::RecordingZoneArt;
using kxtest::ScriptedRandom;

// Each test builds its own Fixture, so the recorded draws, the requests, the particle systems and
// the GL calls start empty and no test sees another's. The shared art is what gets passed to the
// backgrounds, so everything they look up and draw is recorded here.
struct Fixture {
    /// One frame as the owner draws it: render, then the engine's reset of the transform.
    Lines frame(BgEffect& bg) {
        // Both recorders are emptied first, so the returned lines and shifts() describe this one
        // frame only and not the frames or the constructor before it.
        art->draws->clear();
        gl.clear();
        bg.render(g);
        // The reset comes after render, as in the engine, so any translation the render left in
        // place shows up in the GL record but cannot carry over into the next frame's draws.
        g.resetTransform();
        // The lines are returned by value, so a caller can keep one frame's draws while the next
        // call clears the recorder.
        return *art->draws;
    }
    /// The translation the frame's render applied, or none.
    std::vector<std::vector<double>> shifts() const {
        std::vector<std::vector<double>> out;
        // Each recorded glTranslatef gives its three arguments; a slam frame shaken 4 right and 5
        // up gives {4, -5, 0}, and an empty list means the frame drew with no shift.
        for (const auto& c : gl.callsNamed("glTranslatef")) out.push_back(c.args);
        return out;
    }

    std::shared_ptr<RecordingZoneArt> art = std::make_shared<RecordingZoneArt>();
    kxtest::RecordingGL gl;
    tavix::Graphics g{1024, 768};
};

TEST(ZoneBigTest, EachDrawsPictureFramePartsAndSystemInOrder) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<BgEffect>(bool hud, std::shared_ptr<ZoneArt>)> make;
        bool hud;
        bool pictures;
        Lines draws;
    };
    // Zone 3 and zone 5 take a random source; this script's only draw is 0, so each case's delays
    // are fixed and no blink or slam starts during the single frame drawn.
    auto scripted = [] { return std::make_shared<ScriptedRandom>(std::vector<int>{0}); };
    const Case cases[] = {
        {"zone 0 with the frame", [](bool h, auto a) { return std::make_unique<Zone0_big>(h, a); }, true, true,
         {"background0.png 0,0", "HUD1 0,0", "ZONE0 600,620"}},
        {"zone 0 without the frame", [](bool h, auto a) { return std::make_unique<Zone0_big>(h, a); }, false, true,
         {"background0.png 0,0", "ZONE0 600,620"}},
        {"zone 0 without its picture", [](bool h, auto a) { return std::make_unique<Zone0_big>(h, a); }, true, false,
         {"HUD1 0,0", "ZONE0 600,620"}},
        {"zone 1", [](bool h, auto a) { return std::make_unique<Zone1_big>(h, a); }, true, true,
         {"background1.png 0,0", "HUD1 0,0", "ZONE1 370,360"}},
        {"zone 3: the lamps before the system",
         [&](bool h, auto a) { return std::make_unique<Zone3_big>(h, scripted(), a); }, true, true,
         {"background3.png 0,0", "HUD1 0,0", "LAMP1 106,292", "LAMP2 907,186", "LAMP3 243,205", "LAMP4 394,243",
          "LAMP5 626,244", "LAMP6 652,258", "ZONE3 240,760"}},
        {"zone 4: clouds 2, 3, 1, 4, 5", [](bool h, auto a) { return std::make_unique<Zone4_big>(h, a); }, true, true,
         {"background4.png 0,0", "HUD2 0,0", "CLOUDS2 462,142", "CLOUDS3 274,358", "CLOUDS1 380,236",
          "CLOUDS4 609,77", "CLOUDS5 651,445"}},
        {"zone 5 at rest: the sword before the stairs",
         [&](bool h, auto a) { return std::make_unique<Zone5_big>(h, scripted(), a); }, true, true,
         {"background5.png 0,0", "HUD2 0,0", "SWORD 129,208", "STAIRS2 432,294", "STAIRS3 560,182",
          "STAIRS1 388,141", "STAIRS4 254,658", "STAIRS5 307,503", "STAIRS6 552,396", "STAIRS7 759,388",
          "STAIRS8 787,584"}},
        {"zone 6", [](bool h, auto a) { return std::make_unique<Zone6_big>(h, a); }, true, true,
         {"background6.png 0,0", "HUD2 0,0", "ZONE6 700,297"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        // With withPictures off, the picture lookup finds nothing; the "without its picture" case
        // shows the background line then drops out and the frame, the parts and the system are
        // still drawn.
        f.art->withPictures = c.pictures;
        auto bg = c.make(c.hud, f.art);
        EXPECT_EQ(f.frame(*bg), c.draws);
        // No big background translates the context while at rest; only zone 5's slam does, as the
        // sword test shows.
        EXPECT_TRUE(f.shifts().empty());
    }
}

TEST(ZoneBigTest, ParticleSystemsAdvanceByTheDelta) {
    Fixture f;
    Zone6_big zone(true, f.art);
    zone.update(16);
    zone.update(40);
    ASSERT_EQ(f.art->systems.size(), 1u);
    // The one system made for zone 6 is advanced by the sum of the deltas: 16 + 40 = 56.
    EXPECT_EQ(f.art->systems[0]->advanced, 56);
}

TEST(ZoneBigTest, TheCloudsBobOneStepPerFrameWhateverTheDelta) {
    Fixture f;
    Zone4_big zone(false, f.art);
    zone.update(16);
    zone.update(1000);
    // Two updates make two steps whether the delta is 16 or 1000, so clouds1 sits at 236 + 0.26.
    EXPECT_FLOAT_EQ(zone.clouds1.view.y, 236 + 2 * 0.13f);
    EXPECT_FLOAT_EQ(zone.clouds2.view.y, 142 - 2 * 0.14f) << "starts up";
    EXPECT_FLOAT_EQ(zone.clouds3.view.y, 358 - 2 * 0.17f) << "starts up";
    EXPECT_FLOAT_EQ(zone.clouds4.view.y, 77 + 2 * 0.19f);
    EXPECT_FLOAT_EQ(zone.clouds5.view.y, 445 + 2 * 0.18f);
    // Each swings within its range about its start: clouds2 turns after 19 / 0.14, so about 136 frames.
    float low = zone.clouds2.view.y, high = low;
    // A thousand frames cover several swings of roughly 136 frames each, so both turning points
    // are reached and recorded.
    for (int i = 0; i < 1000; ++i) {
        zone.update(16);
        low = std::min(low, zone.clouds2.view.y);
        high = std::max(high, zone.clouds2.view.y);
    }
    // The 0.2 margin allows for the last step overshooting or stopping short of the 19-pixel
    // bound.
    EXPECT_NEAR(low, 142 - 19, 0.2);
    EXPECT_NEAR(high, 142 + 19, 0.2);
}

TEST(ZoneBigTest, EyeSelectionsHoldFiveLargeAndFifteenSmallEyesAndNeverTheLast) {
    Fixture f;
    Zone2_big zone(true, Random::seeded(7), f.art);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        // map1 and map2 are read with begin() and rbegin() as their least and greatest members, so
        // these checks hold the whole selection within 1..7 and 8..31.
        ASSERT_EQ(zone.map1.size(), 5u);
        ASSERT_EQ(zone.map2.size(), 15u);
        EXPECT_GE(*zone.map1.begin(), 1);
        EXPECT_LE(*zone.map1.rbegin(), 7);
        EXPECT_GE(*zone.map2.begin(), 8);
        EXPECT_LE(*zone.map2.rbegin(), 31);
        EXPECT_GE(zone.blinkdelay, 10000);
        EXPECT_LT(zone.blinkdelay, 20000);
        EXPECT_EQ(zone.blinkcount, 50);
        // Each round makes a fresh pick and a fresh delay, so 200 rounds test the ranges over many
        // random draws.
        zone.setEyes();
    }
    // What is drawn is the selection, at the eyes' places, before the system.
    Lines expected{"background2.png 0,0", "HUD1 0,0"};
    for (const auto* shown : {&zone.map1, &zone.map2})
        for (int n : *shown) {
            // EYES is indexed by the eye's number less one; the number check shows the table is in
            // that order.
            const auto& eye = Zone2_big::EYES[std::size_t(n - 1)];
            EXPECT_EQ(eye.number, n);
            // The sets iterate in ascending order, so the expected lines list the large eyes from
            // lowest to highest, then the small ones.
            expected.push_back("EYE" + std::to_string(n) + " " + RecordingZoneArt::at(eye.x, eye.y));
        }
    expected.push_back("ZONE2 240,760");
    EXPECT_EQ(f.frame(zone), expected);
}

// Draws from a scripted source: the delay first, then the eyes (5 of 1..7, 15 of 8..31).
std::vector<int> eyeDraws(int delay, int firstLarge, int firstSmall) {
    // For example, eyeDraws(2500, 2, 9) gives {2500, 2, 3, 4, 5, 6, 9, 10, …, 23}.
    std::vector<int> v{delay};
    for (int i = 0; i < 5; ++i) v.push_back(firstLarge + i);
    for (int i = 0; i < 15; ++i) v.push_back(firstSmall + i);
    return v;
}

TEST(ZoneBigTest, BlinksStartWhenTheDelayRunsOutAndFlashOncePerPeriod) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<BlinkingBig>(std::shared_ptr<ZoneArt>)> make;
        int delay;
        int frames;
        int period;
        const char* light;  // a sprite drawn while the lights show
    };
    const Case cases[] = {
        {"eyes",
         [](auto a) {
             std::vector<int> draws = eyeDraws(0, 0, 0);
             std::vector<int> next = eyeDraws(2500, 2, 9);
             draws.insert(draws.end(), next.begin(), next.end());
             return std::make_unique<Zone2_big>(true, std::make_shared<ScriptedRandom>(draws), a);
         },
         10000, 50, 25, "EYE"},
        {"lamps",
         [](auto a) {
             // For the lamps the delay is 4000 plus the draw: 0 gives 4000 now, and 2500 gives
             // 6500 at the first blink.
             return std::make_unique<Zone3_big>(true, std::make_shared<ScriptedRandom>(std::vector<int>{0, 2500}), a);
         },
         4000, 45, 15, "LAMP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        auto zone = c.make(f.art);
        auto lit = [&] {
            int n = 0;
            // A line counts as lit when it begins with the case's sprite prefix, EYE or LAMP.
            for (const auto& line : f.frame(*zone)) n += line.rfind(c.light, 0) == 0;
            return n;
        };
        int shown = lit();
        EXPECT_GT(shown, 0);
        ASSERT_EQ(zone->blinkdelay, c.delay);
        // The blink starts in the first update whose deltas add up to the delay.
        zone->update(c.delay / 2);
        // The two updates add up to one less than the delay, for example 5000 + 4999 for the eyes,
        // so the state must still be NULL_.
        zone->update(c.delay - c.delay / 2 - 1);
        EXPECT_EQ(zone->STATE, BlinkingBig::State::NULL_);
        zone->update(1);
        ASSERT_EQ(zone->STATE, BlinkingBig::State::BLINK);
        EXPECT_EQ(zone->blinkdelay, c.delay + 2500) << "a new delay at once";
        EXPECT_EQ(lit(), shown) << "the new pick shows at once";
        std::string pattern, expected;
        for (int frame = 1; frame <= c.frames + 3; ++frame) {
            zone->update(16);
            // Each frame is marked x for a full set of lights, . for none and ? for anything else,
            // so a partial set fails the comparison.
            pattern += lit() == shown ? 'x' : (lit() == 0 ? '.' : '?');
            // Lights show in frame 1 and then once per period: frames 1 and 26 for the eyes, 1, 16
            // and 31 for the lamps. After the blink's frames they stay on.
            expected += frame > c.frames || (frame - 1) % c.period == 0 ? 'x' : '.';
        }
        EXPECT_EQ(pattern, expected);
        EXPECT_EQ(zone->STATE, BlinkingBig::State::NULL_);
        // When the blink ends the lights are left shown, not hidden.
        EXPECT_TRUE(zone->show);
    }
}

TEST(ZoneBigTest, ANewBlinkShowsANewPickOfEyes) {
    Fixture f;
    std::vector<int> draws = eyeDraws(0, 0, 0);
    std::vector<int> next = eyeDraws(0, 2, 9);
    draws.insert(draws.end(), next.begin(), next.end());
    Zone2_big zone(true, std::make_shared<ScriptedRandom>(draws), f.art);
    EXPECT_EQ(zone.map1, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(zone.map2.size(), 15u);
    EXPECT_EQ(*zone.map2.begin(), 8);
    zone.update(10000);
    EXPECT_EQ(zone.map1, (std::set<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(*zone.map2.begin(), 17);
    EXPECT_EQ(*zone.map2.rbegin(), 31) << "the small eyes' draws wrap within 8..31";
}

TEST(ZoneBigTest, TheSwordRisesSlamsShakesTheFrameAndComesBack) {
    Fixture f;
    // The first delay, then the shake offsets of the slam's frames (dx, dy each 0..9 less 5), then the next delay.
    std::vector<int> draws{0};
    for (int i = 0; i < 42; ++i) {
        draws.push_back(i % 10);
        draws.push_back(9 - i % 10);
    }
    draws.push_back(3000);
    Zone5_big zone(true, std::make_shared<ScriptedRandom>(draws), f.art);
    // The first draw of 0 gives a slam delay of 20000; the last draw of 3000 later gives 23000, so
    // the delay is 20000 plus the draw.
    ASSERT_EQ(zone.slamdelay, 20000);
    for (int i = 0; i < 19; ++i) zone.update(1000);
    EXPECT_EQ(zone.STATE, Zone5_big::State::NULL_);
    // The twentieth second brings the sum to 20000 and starts the slam.
    zone.update(1000);
    ASSERT_EQ(zone.STATE, Zone5_big::State::PRESLAM);
    EXPECT_FLOAT_EQ(zone.sword.y, 208) << "the sword waits for the first slam step";

    // Up by 0.8 until more than 20 above the start, then down by 4 until it is at 209 or below; the eyes glow
    // meanwhile. In float steps of 0.8 the 25th step already lands a hair under 188, so it turns there.
    std::vector<float> ys;
    // The cap of 100 frames ends the loop if the state never leaves PRESLAM, so a fault fails the
    // size check instead of hanging.
    while (zone.STATE == Zone5_big::State::PRESLAM && ys.size() < 100) {
        Lines drawn = f.frame(zone);
        EXPECT_EQ(drawn.at(2), "EYES 110,162");
        zone.update(16);
        ys.push_back(zone.sword.y);
    }
    // The loop runs 25 rising frames and then 6 falling ones: from about 188, +4 six times gives
    // 192, 196, 200, 204, 208 and 212.
    ASSERT_EQ(ys.size(), 31u);
    EXPECT_NEAR(ys[0], 207.2, 1e-3);
    for (int i = 1; i < 25; ++i) EXPECT_NEAR(ys[std::size_t(i)], ys[std::size_t(i - 1)] - 0.8, 1e-4);
    EXPECT_LT(ys[24], 188);
    EXPECT_NEAR(ys[24], 188, 1e-3);
    for (int i = 25; i < 31; ++i) EXPECT_NEAR(ys[std::size_t(i)], ys[std::size_t(i - 1)] + 4, 1e-4);
    EXPECT_LT(ys[29], 209) << "still falling one frame before";
    // The fall stops at 212, the first value not under 209, so it ends past the start of 208.
    EXPECT_NEAR(ys[30], 212, 1e-3);
    ASSERT_EQ(zone.STATE, Zone5_big::State::SLAM);

    // 42 shaking frames: picture, frame and eyes moved by (dx, dy), then the context moved by the same, so
    // the sword, the stairs and whatever comes after are drawn shifted.
    int shaking = 0;
    while (zone.STATE == Zone5_big::State::SLAM && shaking < 100) {
        int dx = shaking % 10 - 5, dy = 4 - shaking % 10;
        SCOPED_TRACE(shaking);
        Lines drawn = f.frame(zone);
        // The twelve lines are the picture, HUD2, EYES, SWORD and STAIRS1 to STAIRS8.
        ASSERT_EQ(drawn.size(), 12u);
        EXPECT_EQ(drawn[0], "background5.png " + RecordingZoneArt::at(float(dx), float(dy)));
        EXPECT_EQ(drawn[1], "HUD2 " + RecordingZoneArt::at(float(dx), float(dy)));
        EXPECT_EQ(drawn[2], "EYES " + RecordingZoneArt::at(float(110 + dx), float(162 + dy)));
        EXPECT_EQ(drawn[3].substr(0, 10), "SWORD 129,");
        EXPECT_EQ(drawn[3].back(), '+') << "drawn after the shift";
        EXPECT_EQ(drawn[11].substr(0, 8), "STAIRS8 ");
        EXPECT_EQ(drawn[11].back(), '+');
        // Exactly one translation is made per shaking frame, by the frame's own scripted offset.
        EXPECT_EQ(f.shifts(), (std::vector<std::vector<double>>{{double(dx), double(dy), 0}}));
        EXPECT_NEAR(zone.sword.y, 212, 1e-3) << "the sword rests at the bottom";
        ++shaking;
        zone.update(16);
    }
    EXPECT_EQ(shaking, 42);
    EXPECT_EQ(zone.STATE, Zone5_big::State::NULL_);
    // When the shake ends the sword is put back at its start, 208, and not left at 212.
    EXPECT_EQ(zone.sword.y, 208);
    EXPECT_EQ(zone.slamdelay, 23000) << "the next slam 20 to 30 s later";
    Lines still = f.frame(zone);
    EXPECT_EQ(still.at(2), "SWORD 129,208");
    EXPECT_TRUE(f.shifts().empty());
    zone.update(16);
    EXPECT_NEAR(zone.sword.y, 208, 1e-3) << "it waits again";
    // The next slam starts the same way: the sword goes up first.
    zone.update(23000);
    zone.update(16);
    EXPECT_NEAR(zone.sword.y, 207.2, 1e-3);
}

TEST(ZoneBigTest, EachStairBobsByItsOwnStepAndDirection) {
    Fixture f;
    Zone5_big zone(false, std::make_shared<ScriptedRandom>(std::vector<int>{0}), f.art);
    // One update of 30000 passes the 20000 delay, and the stairs' bob is stepped once in that same
    // update.
    zone.update(30000);
    EXPECT_EQ(zone.STATE, Zone5_big::State::PRESLAM);
    struct Row {
        BobLayer* layer;
        float y0, step;
    };
    const Row rows[] = {{&zone.stairs1, 141, 0.13f},  {&zone.stairs2, 294, -0.14f}, {&zone.stairs3, 182, -0.17f},
                        {&zone.stairs4, 658, 0.19f},  {&zone.stairs5, 503, 0.15f},  {&zone.stairs6, 396, -0.14f},
                        {&zone.stairs7, 388, 0.16f},  {&zone.stairs8, 584, -0.13f}};
    // The sign of each step gives its starting direction: for example stairs2 moves up from 294 to
    // 293.86.
    for (const Row& r : rows) EXPECT_FLOAT_EQ(r.layer->view.y, r.y0 + r.step);
}

TEST(ZoneSmallTest, OpenAndLockedZonesDrawAndMoveAsTheyShould) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<BgEffect>(bool locked, std::shared_ptr<ZoneArt>)> make;
        bool locked;
        Lines draws;
        bool moves;
        bool system;
    };
    const Case cases[] = {
        {"zone 0", [](bool l, auto a) { return std::make_unique<Zone0_small>(l, a); }, false,
         {"ZONE0_SMALL 319,710"}, false, true},
        {"zone 0 locked", [](bool l, auto a) { return std::make_unique<Zone0_small>(l, a); }, true, {}, false, false},
        {"zone 1", [](bool l, auto a) { return std::make_unique<Zone1_small>(l, a); }, false,
         {"ZONE1_SMALL 526,596"}, false, true},
        {"zone 2", [](bool l, auto a) { return std::make_unique<Zone2_small>(l, a); }, false,
         {"ZONE2_SMALL 726,630"}, false, true},
        {"zone 3", [](bool l, auto) { return std::make_unique<Zone3_small>(l); }, false, {}, false, false},
        {"zone 4: clouds 2, 3, 1, 4", [](bool l, auto a) { return std::make_unique<Zone4_small>(l, a); }, false,
         {"CLOUDS2 211,90", "CLOUDS3 255,115", "CLOUDS1 134,110", "CLOUDS4 304,150"}, true, false},
        {"zone 4 locked: faint and still", [](bool l, auto a) { return std::make_unique<Zone4_small>(l, a); }, true,
         {"CLOUDS2 211,90 a0.3", "CLOUDS3 255,115 a0.3", "CLOUDS1 134,110 a0.3", "CLOUDS4 304,150 a0.3"}, false, false},
        {"zone 5: stairs 2, 3, 5, 6, 1, 4", [](bool l, auto a) { return std::make_unique<Zone5_small>(l, a); }, false,
         {"STAIRS2 349,309", "STAIRS3 393,306", "STAIRS5 435,295", "STAIRS6 437,234", "STAIRS1 332,278",
          "STAIRS4 405,269"},
         true, false},
        {"zone 5 locked", [](bool l, auto a) { return std::make_unique<Zone5_small>(l, a); }, true,
         {"STAIRS2 349,309 a0.3", "STAIRS3 393,306 a0.3", "STAIRS5 435,295 a0.3", "STAIRS6 437,234 a0.3",
          "STAIRS1 332,278 a0.3", "STAIRS4 405,269 a0.3"},
         false, false},
        {"zone 6", [](bool l, auto a) { return std::make_unique<Zone6_small>(l, a); }, false,
         {"ZONE6_SMALL 750,267"}, false, true},
        {"zone 6 locked", [](bool l, auto a) { return std::make_unique<Zone6_small>(l, a); }, true, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        auto bg = c.make(c.locked, f.art);
        EXPECT_EQ(f.frame(*bg), c.draws);
        for (int i = 0; i < 10; ++i) bg->update(16);
        // A case moves when its frame after ten updates differs from its first frame; the locked
        // cloud and stair cases must stay identical.
        EXPECT_EQ(f.frame(*bg) != c.draws, c.moves) << "after ten frames";
        for (const auto& s : f.art->systems) EXPECT_EQ(s->advanced, 160);
        EXPECT_EQ(f.art->systems.size(), c.system ? 1u : 0u) << "a locked zone makes no system";
        // Every request other than a system lookup must name the ADVALVAS sheet.
        for (const auto& r : f.art->requests) {
            if (r.rfind("system", 0) != 0) {
                EXPECT_EQ(r.substr(0, 9), "ADVALVAS ");
            }
        }
    }
}

TEST(ZoneBackgroundsTest, MakersBuildTheZonesClassesAndNothingForOtherValues) {
    // The makers return nullptr for values that are not zones, so a caller has to check the result
    // before it uses it.
    EXPECT_EQ(makeBigBackground(D::MATCH3, true), nullptr);
    EXPECT_EQ(makeBigBackground(D::NULL_, false), nullptr);
    EXPECT_EQ(makeSmallBackground(D::ACH_ZONE3, false), nullptr);
    auto small = makeSmallBackground(D::ZONE3, true);
    ASSERT_NE(dynamic_cast<Zone3_small*>(small.get()), nullptr);
    // The locked flag given to the maker reaches the zone 3 object unchanged.
    EXPECT_TRUE(dynamic_cast<Zone3_small&>(*small).locked);
}

}  // namespace
}  // namespace kx
