// The world map, the zone map, the high scores, the achievements and the help pages, played through the
// game driver as a player would.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "kx/data/Config.h"
#include "kx/data/Dictionary.h"
#include "kx/data/Statistics.h"
#include "kx/data/UserData.h"
#include "kx/data/persist/ObjectStreamWriter.h"
#include "kx/games/Loading.h"
#include "kx/games/match3/Match3.h"
#include "kx/states/menus/AchState.h"
#include "kx/states/menus/MapEffects.h"
#include "kx/states/menus/MapState.h"
#include "kx/states/menus/ScoresState.h"
#include "kx/states/menus/TutorialState.h"
#include "kx/states/menus/ZoneState.h"
#include "kx/states/messages/MessageBox.h"
#include "org/brenlo/tavix/Input.h"
#include "support/GameDriver.h"
#include "support/ScreenPixels.h"

namespace {

using kx::Config;
using kx::D;
using kxtest::GameDriver;

std::string text(const std::string& id) { return kx::Dictionary::getInstance().get(id).value_or(""); }

template <typename T>
T& screen(GameDriver& game, D id) {
    return dynamic_cast<T&>(*game.game().getState(id));
}

/// The subject of the box now showing; "" without one.
std::string currentBox() {
    auto box = std::dynamic_pointer_cast<kx::MessageBox>(Config::curMsg);
    if (!Config::curMsg) return "";
    return box ? box->getKey().name() : "?";
}

/// Clicks the box's button until the box has gone.
void closeBox(GameDriver& game) {
    for (int i = 0; i < 40 && Config::curMsg; i++) {
        game.click(520, 620);
        game.step(40);
    }
    ASSERT_EQ(Config::curMsg, nullptr) << "the box would not close";
}

/// A new player with a current profile, on the main menu.
class MapScreensGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.stepUntil(D::MENU));
        Config::profiles->add("Bob", 2);
    }

    void openMap(D mode) {
        Config::MODUS = mode;
        game.game().enterState(D::MAP_STATE);
        ASSERT_TRUE(game.stepUntil(D::MAP_STATE));
    }

    /// The profile has heard every mode's introduction, so the map raises no box.
    void skipIntroductions() {
        auto profile = Config::profiles->getDefault();
        for (D c : {D::CONV_INTRO_MATCH3, D::CONV_INTRO_PUZZLE, D::CONV_INTRO_ENDUR}) profile->story.add(c.idx);
        Config::profiles->Save();
    }

    kx::MapState& map() { return screen<kx::MapState>(game, D::MAP_STATE); }
    kx::ZoneState& zoneMap() { return screen<kx::ZoneState>(game, D::ZONE_STATE); }

    /// Whether each zone button is open.
    std::vector<bool> openZones() {
        std::vector<bool> open;
        for (const auto& z : map().zoneButtons()) open.push_back(!z->locked);
        return open;
    }

    GameDriver game;
};

TEST_F(MapScreensGLTest, ANewPlayerGoesFromTheModeChoiceThroughTheMapsIntoALevelAndBack) {
    // The mode choice greets a new profile with its box; the story mode leads to the world map.
    game.click(500, 470);
    ASSERT_TRUE(game.stepUntil(D::SUBMENU));
    closeBox(game);
    game.click(512, 245);
    ASSERT_TRUE(game.stepUntil(D::MAP_STATE));
    EXPECT_EQ(map().titleLabel().getText(), text("story"));
    EXPECT_EQ(openZones(), (std::vector<bool>{true, false, false, false, false, false, false}));
    EXPECT_EQ(kx::MapEffects::getInstance().effects.size(), 7u);
    EXPECT_EQ(Config::MUSIC_ID, "MAIN");
    EXPECT_EQ(currentBox(), "CONV_INTRO_MATCH3");
    game.step(60);
    game.screenshot("map", 1);

    // While the box is up the zones do nothing.
    game.click(279, 533);
    game.step(5);
    EXPECT_EQ(game.state(), D::MAP_STATE);
    closeBox(game);
    game.step(30);
    game.screenshot("map", 2);

    // Inside the picture's corner but outside the outline: nothing; inside the outline: the zone map.
    game.click(63, 410);
    game.step(30);
    EXPECT_EQ(game.state(), D::MAP_STATE);
    game.click(279, 533);
    ASSERT_TRUE(game.stepUntil(D::ZONE_STATE));
    EXPECT_EQ(game.game().ZONE, D::ZONE0);

    // Only the first ticket is open; the locked ones show no number.
    const auto& tickets = zoneMap().tickets();
    ASSERT_EQ(tickets.size(), 10u);
    EXPECT_FALSE(tickets[0]->locked);
    EXPECT_EQ(tickets[0]->getLabel().getText(), "01");
    for (std::size_t i = 1; i < 10; i++) EXPECT_TRUE(tickets[i]->locked) << i;
    EXPECT_EQ(zoneMap().titleLabel().getText(), text("title0"));
    EXPECT_EQ(zoneMap().subLabel().getText(), text("sellvl"));
    game.step(30);
    game.screenshot("zone", 1);

    // There is no help button on the zone map.
    game.click(935, 52);
    game.step(30);
    EXPECT_EQ(game.state(), D::ZONE_STATE);

    // An R pressed on a menu before must not turn the ticket's start into a restart without the loading card.
    game.game().reload = true;
    game.click(413, 391);
    game.step();
    EXPECT_FALSE(game.game().reload);
    ASSERT_TRUE(game.stepUntil(D::LOADING));
    EXPECT_EQ(game.game().level.LEVEL, D::LEVEL0);
    EXPECT_EQ(screen<kx::Loading>(game, D::LOADING).levelLine().getText(), "Level 01");
    EXPECT_EQ(Config::MUSIC_ID, "ZONE0");
    game.screenshot("loading", 1);
    ASSERT_TRUE(game.stepUntil(D::MATCH3, 1200));
    closeBox(game);
    game.step(60);
    auto& level = screen<kx::Match3>(game, D::MATCH3);
    const kx::Board* board = level.board();
    ASSERT_NE(board, nullptr);
    // The strip numbers the level as its ticket and loading card did.
    EXPECT_EQ(level.hud()->lbls.at(4).getText(), "01");

    // Help from the level: the main music while it shows, the same board and the zone's track after.
    game.click(935, 52);
    ASSERT_TRUE(game.stepUntil(D::TUTORIAL));
    EXPECT_EQ(game.game().getPauseId(), D::MATCH3);
    EXPECT_EQ(Config::MUSIC_ID, "MAIN");
    game.screenshot("tutorial", 3);
    game.key(tavix::Input::KEY_ESCAPE);
    ASSERT_TRUE(game.stepUntil(D::MATCH3));
    EXPECT_EQ(level.board(), board) << "resumed, not started again";
    EXPECT_EQ(Config::MUSIC_ID, "ZONE0");

    // The level's map button leads to the zone map, Escape from there to the world map and its music, where
    // the introduction does not come again.
    game.click(960, 704);
    ASSERT_TRUE(game.stepUntil(D::ZONE_STATE));
    game.key(tavix::Input::KEY_ESCAPE);
    ASSERT_TRUE(game.stepUntil(D::MAP_STATE));
    EXPECT_EQ(Config::MUSIC_ID, "MAIN");
    EXPECT_EQ(kx::MapEffects::getInstance().effects.size(), 7u) << "the effects of this entry only";
    game.step(30);
    EXPECT_EQ(currentBox(), "");

    // Help from the map: once a zone has been opened, closing it gives that zone's track.
    game.click(590, 680);
    ASSERT_TRUE(game.stepUntil(D::TUTORIAL));
    game.key(tavix::Input::KEY_ESCAPE);
    ASSERT_TRUE(game.stepUntil(D::MAP_STATE));
    EXPECT_EQ(Config::MUSIC_ID, "ZONE0");

    // Escape goes back to the mode choice; another mode has its own introduction.
    Config::profiles->openGame(D::ENDUR);
    Config::profiles->clearMessages();
    game.key(tavix::Input::KEY_ESCAPE);
    ASSERT_TRUE(game.stepUntil(D::SUBMENU));
    game.click(809, 245);
    ASSERT_TRUE(game.stepUntil(D::MAP_STATE));
    EXPECT_EQ(map().titleLabel().getText(), text("endur"));
    EXPECT_EQ(currentBox(), "CONV_INTRO_ENDUR");
    EXPECT_EQ(openZones(), (std::vector<bool>{true, false, false, false, false, false, false}));
}

TEST_F(MapScreensGLTest, ZonesOpenPerModeAndOneClickWhereOutlinesOverlapOpensOneZone) {
    auto profile = Config::profiles->getDefault();
    for (int z : {1, 2, 6}) profile->zonMatch3.add(z);
    profile->zonPuzzle.add(3);
    skipIntroductions();

    openMap(D::PUZZLE);
    EXPECT_EQ(openZones(), (std::vector<bool>{true, false, false, true, false, false, false}));
    EXPECT_EQ(map().titleLabel().getText(), text("puzzles"));
    openMap(D::MATCH3);
    EXPECT_EQ(openZones(), (std::vector<bool>{true, true, true, false, false, false, true}));

    struct Overlap {
        int x, y;
        std::size_t first, second;
    };
    for (Overlap o : {Overlap{652, 637, 1, 2}, Overlap{661, 328, 2, 6}}) {
        game.moveMouse(o.x, o.y);
        game.step(2);
        ASSERT_TRUE(map().zoneButtons()[o.first]->isMouseOver()) << o.x << "," << o.y;
        ASSERT_TRUE(map().zoneButtons()[o.second]->isMouseOver()) << o.x << "," << o.y;
        game.pressMouse();
        game.step();
        game.releaseMouse();
        ASSERT_TRUE(game.stepUntil(D::ZONE_STATE));
        EXPECT_EQ(game.game().ZONE.idx, int(o.first)) << "the first zone drawn takes the click";
        game.key(tavix::Input::KEY_ESCAPE);
        ASSERT_TRUE(game.stepUntil(D::MAP_STATE));
    }
}

TEST_F(MapScreensGLTest, EveryZoneOpensFromInsideItsOutlineAndNotFromTheRestOfItsPicture) {
    auto profile = Config::profiles->getDefault();
    for (int z = 1; z < 7; z++) profile->zonMatch3.add(z);
    skipIntroductions();
    openMap(D::MATCH3);

    // Each outline's bounds on the screen, a point well inside it and not in any other, and a point near the
    // top-left corner of the zone's picture that lies in no outline at all.
    struct Zone {
        int left, top, width, height;
        int inX, inY, outX, outY;
    };
    const Zone zones[] = {
        {76, 417, 354, 263, 221, 563, 63, 410},  {395, 446, 265, 220, 534, 555, 382, 407},
        {563, 316, 286, 367, 718, 520, 537, 309}, {268, 345, 303, 100, 519, 384, 303, 338},
        {73, 100, 253, 310, 203, 254, 74, 96},    {328, 68, 275, 280, 441, 198, 289, 59},
        {573, 69, 340, 275, 745, 187, 570, 70},
    };
    for (std::size_t i = 0; i < std::size(zones); i++) {
        const Zone& z = zones[i];
        kx::ZoneButton& button = *map().zoneButtons()[i];
        EXPECT_EQ(std::vector<int>({button.getX(), button.getY(), button.getWidth(), button.getHeight()}),
                  std::vector<int>({z.left, z.top, z.width, z.height}))
            << "zone " << i;
        game.click(z.outX, z.outY);
        game.step(30);
        EXPECT_EQ(game.state(), D::MAP_STATE) << "zone " << i;
        game.click(z.inX, z.inY);
        ASSERT_TRUE(game.stepUntil(D::ZONE_STATE)) << "zone " << i;
        EXPECT_EQ(game.game().ZONE.idx, int(i));
        game.key(tavix::Input::KEY_ESCAPE);
        ASSERT_TRUE(game.stepUntil(D::MAP_STATE));
    }
}

TEST_F(MapScreensGLTest, UnderABoxAndWhileTheMapComesInItsButtonsDoNothingButEscapeAndTheMenuButtonLeave) {
    openMap(D::MATCH3);
    ASSERT_EQ(currentBox(), "CONV_INTRO_MATCH3");
    for (int x : {190, 390, 590, 790}) {
        game.click(x, 680);
        game.step(30);
        EXPECT_EQ(game.state(), D::MAP_STATE) << x;
    }
    EXPECT_EQ(game.game().getPauseId(), D::NULL_);
    game.key(tavix::Input::KEY_ESCAPE);
    ASSERT_TRUE(game.stepUntil(D::SUBMENU));
    closeBox(game);
    Config::profiles->clearMessages();

    // A help click while the panels still open over the map: nothing opens, and nothing is left recorded to
    // come back to, so the next entry of the map is a real one.
    game.click(512, 245);
    for (int frames = 0; game.state() != D::MAP_STATE && frames < 300; frames++) game.step();
    ASSERT_TRUE(game.game().transitioning());
    game.click(590, 680);
    EXPECT_TRUE(game.game().transitioning());
    ASSERT_TRUE(game.stepUntil(D::MAP_STATE));
    ASSERT_EQ(currentBox(), "") << "no box may be what keeps the button still";
    game.step(30);
    EXPECT_EQ(game.state(), D::MAP_STATE);
    EXPECT_EQ(game.game().getPauseId(), D::NULL_);

    // The menu button goes back to the mode choice; the map of another mode is built for that mode.
    Config::profiles->openGame(D::ENDUR);
    Config::profiles->clearMessages();
    game.click(790, 680);
    ASSERT_TRUE(game.stepUntil(D::SUBMENU));
    game.click(809, 245);
    ASSERT_TRUE(game.stepUntil(D::MAP_STATE));
    EXPECT_EQ(map().titleLabel().getText(), text("endur"));
}

TEST_F(MapScreensGLTest, TheZoneMapIsDeadUnderABoxButEscapeLeavesAndItsTicketsOpenPerMode) {
    auto profile = Config::profiles->getDefault();
    profile->lvlEndur.add(1);
    skipIntroductions();
    openMap(D::MATCH3);

    // A message comes up when the zone map is entered: tickets and the map button wait for it, Escape does not.
    Config::profiles->showMessage(D::CONV_STORY0);
    game.click(221, 563);
    ASSERT_TRUE(game.stepUntil(D::ZONE_STATE));
    ASSERT_EQ(currentBox(), "CONV_STORY0");
    game.click(413, 391);
    game.step(30);
    EXPECT_EQ(game.state(), D::ZONE_STATE);
    game.click(940, 690);
    game.step(30);
    EXPECT_EQ(game.state(), D::ZONE_STATE);
    game.key(tavix::Input::KEY_ESCAPE);
    ASSERT_TRUE(game.stepUntil(D::MAP_STATE));
    closeBox(game);

    // A ticket clicked while the zone map still fades in starts nothing: no level, no zone music.
    const D levelBefore = game.game().level.LEVEL;
    game.click(221, 563);
    for (int frames = 0; game.state() != D::ZONE_STATE && frames < 60; frames++) game.step();
    ASSERT_TRUE(game.game().transitioning());
    game.click(413, 391);
    EXPECT_TRUE(game.game().transitioning());
    ASSERT_TRUE(game.stepUntil(D::ZONE_STATE));
    game.step(30);
    EXPECT_EQ(game.state(), D::ZONE_STATE);
    EXPECT_EQ(game.game().level.LEVEL, levelBefore);
    EXPECT_EQ(Config::MUSIC_ID, "MAIN");

    // Without a box the map button leads back to the world map.
    game.click(940, 690);
    ASSERT_TRUE(game.stepUntil(D::MAP_STATE));

    // Each mode has its own reached levels and its own invitation.
    struct Mode {
        D mode;
        std::vector<bool> open;
        std::string invitation;
    };
    const std::vector<bool> first{true, false, false, false, false, false, false, false, false, false};
    std::vector<bool> firstTwo = first;
    firstTwo[1] = true;
    for (const Mode& m : {Mode{D::MATCH3, first, "sellvl"}, Mode{D::ENDUR, firstTwo, "sellvl"},
                          Mode{D::PUZZLE, first, "selpuz"}}) {
        Config::MODUS = m.mode;
        game.game().enterState(D::ZONE_STATE);
        ASSERT_TRUE(game.stepUntil(D::ZONE_STATE));
        std::vector<bool> open;
        for (const auto& ticket : zoneMap().tickets()) open.push_back(!ticket->locked);
        EXPECT_EQ(open, m.open) << m.mode.name();
        EXPECT_EQ(zoneMap().subLabel().getText(), text(m.invitation)) << m.mode.name();
    }
}

TEST_F(MapScreensGLTest, TicketsShowTheZonesNumbersAndColumnsAndATicketStartsItsLevelThroughTheLoadingCard) {
    auto profile = Config::profiles->getDefault();
    for (int n : {30, 31, 34}) profile->lvlMatch3.add(n);
    Config::profiles->Save();
    Config::MODUS = D::MATCH3;
    game.game().ZONE = D::ZONE3;
    game.game().enterState(D::ZONE_STATE);
    ASSERT_TRUE(game.stepUntil(D::ZONE_STATE));

    const auto& tickets = zoneMap().tickets();
    ASSERT_EQ(tickets.size(), 10u);
    for (std::size_t i = 0; i < 10; i++) {
        EXPECT_EQ(tickets[i]->getLabel().getText(), std::to_string(31 + i));
        EXPECT_EQ(tickets[i]->locked, !(i == 0 || i == 1 || i == 4)) << i;
    }
    game.step(10);
    game.screenshot("zone", 2);

    // The fifth level of a zone has its own ticket outside the puzzle mode, the tenth in every mode.
    kx::ZoneState& z = zoneMap();
    auto column = [&](int n) {
        auto img = z.getImg(n, false, false, D::ZONE0);
        if (img == z.getImg(0, false, false, D::ZONE0)) return 0;
        if (img == z.getImg(9, false, false, D::ZONE0)) return 2;
        return 1;
    };
    struct Row {
        D mode;
        int level, column;
    };
    const Row rows[] = {{D::MATCH3, 0, 0},  {D::MATCH3, 4, 1}, {D::MATCH3, 14, 1}, {D::MATCH3, 9, 2},
                        {D::MATCH3, 69, 2}, {D::ENDUR, 4, 1},  {D::PUZZLE, 4, 0},  {D::PUZZLE, 14, 0},
                        {D::PUZZLE, 9, 2},  {D::PUZZLE, 5, 0}, {D::MATCH3, 5, 0}};
    for (const Row& r : rows) {
        Config::MODUS = r.mode;
        EXPECT_EQ(column(r.level), r.column) << r.mode.name() << " " << r.level;
    }
    Config::MODUS = D::MATCH3;
    EXPECT_NE(z.getImg(4, false, false, D::ZONE0), z.getImg(0, false, false, D::ZONE0));
    EXPECT_NE(z.getImg(4, false, false, D::ZONE0), z.getImg(4, true, false, D::ZONE0));
    EXPECT_NE(z.getImg(4, false, true, D::ZONE0), z.getImg(4, false, false, D::ZONE0));
    EXPECT_EQ(z.getImg(4, false, true, D::ZONE0), z.getImg(4, true, true, D::ZONE0));

    // P on the zone map stops the level clock; coming back to the zone map from a pause starts it again.
    kx::Statistics& stats = kx::Statistics::getInstance();
    stats.startWatch();
    game.key(tavix::Input::KEY_P);
    game.step(2);
    EXPECT_FALSE(stats.stopWatch_->running);
    game.game().pauseState(D::ZONE_STATE, D::TUTORIAL, nullptr, nullptr);
    ASSERT_TRUE(game.stepUntil(D::TUTORIAL));
    game.key(tavix::Input::KEY_ESCAPE);
    ASSERT_TRUE(game.stepUntil(D::ZONE_STATE));
    EXPECT_TRUE(stats.stopWatch_->running);
    stats.stopWatch_.reset();

    game.click(700 + 33, 350 + 41);
    ASSERT_TRUE(game.stepUntil(D::LOADING));
    EXPECT_EQ(game.game().level.LEVEL, D::LEVEL34);
    EXPECT_EQ(screen<kx::Loading>(game, D::LOADING).levelLine().getText(), "Level 35");
    EXPECT_EQ(Config::MUSIC_ID, "ZONE3");
}

TEST_F(MapScreensGLTest, TheHighScoresShowTheDefaultPodiumAndTheSpiderRaisesItsBoxOnce) {
    skipIntroductions();
    openMap(D::MATCH3);
    game.click(190, 680);
    ASSERT_TRUE(game.stepUntil(D::SCORES));
    auto& scores = screen<kx::ScoresState>(game, D::SCORES);
    const auto& l = scores.labels();
    struct Expected {
        int key;
        std::string text;
    };
    const Expected expected[] = {
        {0, "1. Tobbel"},  {1, text("score")}, {2, "750,000"},      {3, text("played")}, {4, "07:35:08"},
        {5, "2. Crumpet"}, {7, "500,000"},     {10, "3. Fizzwick"}, {12, "250,000"},
    };
    ASSERT_EQ(l.size(), 15u);
    for (const Expected& e : expected) EXPECT_EQ(l.at(e.key)->getText(), e.text) << e.key;
    // The first entry large on the left, the second on the right, the third in the middle.
    EXPECT_EQ(l.at(0)->getX(), 101);
    EXPECT_EQ(l.at(5)->getX(), 679);
    EXPECT_EQ(l.at(10)->getX(), 393);
    for (const auto& avatar : scores.avatars()) EXPECT_NE(avatar, nullptr);
    game.step(5);
    game.screenshot("scores", 1);

    // Each avatar stands in its place at its scale: over each avatar's box the screen is the background with
    // the entry's sprite drawn alone at the podium's place and scale, and the sprite shows there.
    struct Stand {
        int entry;
        float x, y, scale;
    };
    const Stand stands[] = {{0, 55, 66, 1.2f}, {2, 400, 326, 0.8f}, {1, 658, 141, 1.0f}};
    const auto sheet = Config::getInstance().getSpriteSheet("CHARACTERS_LARGE");
    const auto background = Config::getInstance().getImage("BG_SCORES");
    const std::vector<kx::Score> entries = Config::scores->getScores();
    ASSERT_EQ(entries.size(), 3u);
    tavix::Graphics& g = *game.container().getGraphics();
    const auto screenNow = kxtest::drawnScreen(g, [&] { scores.render(game.container(), game.game(), g); });
    const auto backgroundAlone = kxtest::drawnScreen(g, [&] { background->draw(0, 0); });
    auto avatarOf = [&](const Stand& s) { return sheet->getSprite(entries[std::size_t(s.entry)].getCharacter(), 0); };
    const auto standing = kxtest::drawnScreen(g, [&] {
        background->draw(0, 0);
        for (const Stand& s : stands) avatarOf(s)->draw(s.x, s.y, s.scale);
    });
    for (const Stand& s : stands) {
        SCOPED_TRACE("entry " + std::to_string(s.entry));
        const auto sprite = avatarOf(s);
        ASSERT_EQ(sprite->getWidth(), 281);
        ASSERT_EQ(sprite->getHeight(), 288);
        long wrong = 0, avatar = 0;
        for (int y = int(s.y); y < int(s.y + 288 * s.scale); y++) {
            for (int x = int(s.x); x < int(s.x + 281 * s.scale); x++) {
                const std::size_t i = (std::size_t(767 - y) * 1024 + std::size_t(x)) * 4;
                auto differ = [i](const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
                    for (std::size_t c = 0; c < 3; c++)
                        if (std::abs(int(a[i + c]) - int(b[i + c])) > 2) return true;
                    return false;
                };
                wrong += differ(screenNow, standing);
                avatar += differ(standing, backgroundAlone);
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels of the avatar's box unlike the sprite at its place";
        EXPECT_GT(avatar, long(281 * 288 * s.scale * s.scale / 3)) << "the sprite covers a good part of its box";
    }

    // The spider: its box comes up at once; the map button is dead meanwhile, Escape is not.
    game.moveMouse(980, 40);
    game.step(3);
    EXPECT_EQ(currentBox(), "SPIDER");
    EXPECT_TRUE(scores.getSpider().isJumping());
    game.step(40);
    game.screenshot("scores", 2);
    game.click(940, 690);
    game.step(30);
    EXPECT_EQ(game.state(), D::SCORES);
    game.key(tavix::Input::KEY_ESCAPE);
    ASSERT_TRUE(game.stepUntil(D::MAP_STATE));
    EXPECT_EQ(currentBox(), "SPIDER") << "the box goes along and is closed on the map";
    closeBox(game);

    // Once only: the next visit's spider grants nothing new.
    game.click(190, 680);
    ASSERT_TRUE(game.stepUntil(D::SCORES));
    game.moveMouse(600, 400);
    game.step();
    game.moveMouse(990, 30);
    game.step(30);
    EXPECT_TRUE(scores.getSpider().isJumping());
    EXPECT_EQ(currentBox(), "");
    game.key(tavix::Input::KEY_ESCAPE);
    ASSERT_TRUE(game.stepUntil(D::MAP_STATE));
}

TEST(MapScreensShortTableGLTest, AScoreFileWithFewerThanThreeEntriesShowsWhatItHas) {
    GameDriver::Setup setup;
    setup.beforeStart = [](const std::filesystem::path& folder) {
        kx::SavedList<kx::Score> list;
        list.add(kx::Score("WWWWWWWWWW", 1234567, "01:02:03", 40));
        list.add(kx::Score("Duo", 9876543, "00:00:01", -3));
        kx::ObjectStreamWriter out;
        kx::Scores::write(out, list);
        kxtest::writeFile(folder / "scores.dat", out.bytes());
    };
    GameDriver game(setup);
    ASSERT_TRUE(game.stepUntil(D::MENU));
    game.game().enterState(D::SCORES);
    ASSERT_TRUE(game.stepUntil(D::SCORES));
    auto& scores = screen<kx::ScoresState>(game, D::SCORES);
    ASSERT_EQ(scores.labels().size(), 10u);
    // The table comes best first: the first entry large on the left, the second on the right, no third.
    EXPECT_EQ(scores.labels().at(0)->getText(), "1. Duo");
    EXPECT_EQ(scores.labels().at(2)->getText(), "9,876,543");
    // Ten of the widest letter do not fit the step: the name is cut with an ellipsis.
    const kx::TextLabel& wide = *scores.labels().at(5);
    EXPECT_EQ(wide.getText().rfind("2. WWW", 0), 0u) << wide.getText();
    EXPECT_EQ(wide.getText().substr(wide.getText().size() - 3), "...");
    EXPECT_LE(wide.getFont()->getWidth(wide.getText()), kx::ScoresState::NAME_WIDTH);
    EXPECT_EQ(scores.labels().at(7)->getText(), "1,234,567");
    EXPECT_EQ(scores.labels().at(5)->getX(), 679);
    EXPECT_NE(scores.avatars()[0], nullptr) << "an avatar below the sheet shows as the first one";
    EXPECT_EQ(scores.avatars()[1], nullptr);
    EXPECT_NE(scores.avatars()[2], nullptr) << "an avatar past the sheet shows as the last one";
    game.step(5);
    game.screenshot("scores", 3);
    // The file is shown, not mended.
    EXPECT_EQ(Config::scores->getScores().size(), 2u);
}

TEST_F(MapScreensGLTest, AchievementsTurnInARingKeepTheirPageAndExplainTheBadgeUnderThePointer) {
    auto profile = Config::profiles->getDefault();
    // A damaged file: one value names no badge, another comes twice. Neither shows, nor counts.
    profile->achSins.add(0);
    profile->achSins.add(42);
    profile->achSins.add(0);
    profile->achSpecEndur.add(3);
    skipIntroductions();
    openMap(D::MATCH3);
    auto& ach = screen<kx::AchState>(game, D::ACHIEVEMENTS);
    // An arrow clicked while the screen still fades in turns no page.
    game.click(390, 680);
    for (int frames = 0; game.state() != D::ACHIEVEMENTS && frames < 120; frames++) game.step();
    ASSERT_TRUE(game.game().transitioning());
    game.click(387, 604);
    ASSERT_TRUE(game.stepUntil(D::ACHIEVEMENTS));
    EXPECT_EQ(ach.getPage(), 0);
    EXPECT_EQ(ach.flameCount(), 19u);
    game.step(2);
    EXPECT_EQ(ach.pageLabel().getText(), text("page") + " 1/7");
    EXPECT_EQ(ach.titleLabel().getText(), text("achievements0") + " 1/8");
    EXPECT_EQ(ach.getMap(), &Config::achSins);
    EXPECT_TRUE(Config::achSins.at("SIN0")->isVisible);
    EXPECT_FALSE(Config::achSins.at("SIN1")->isVisible);
    game.screenshot("achievements", 1);

    auto left = [&] {
        game.click(387, 604);
        game.step(3);
    };
    auto right = [&] {
        game.click(642, 604);
        game.step(3);
    };
    left();
    EXPECT_EQ(ach.pageLabel().getText(), text("page") + " 7/7");
    EXPECT_EQ(ach.getMap(), &Config::achGlobal);
    right();
    EXPECT_EQ(ach.pageLabel().getText(), text("page") + " 1/7");
    const std::vector<std::string> bonuses[] = {{"SPEC0", "SPEC1", "SPEC2", "SPEC3", "SPEC4", "SPEC5"},
                                                {"SPEC0", "SPEC1", "SPEC3", "SPEC4", "SPEC5", "SPEC6"}};
    for (int page = 2; page <= 7; page++) {
        right();
        EXPECT_EQ(ach.pageLabel().getText(), text("page") + " " + std::to_string(page) + "/7");
        if (page == 3 || page == 5) {
            std::vector<std::string> keys;
            for (const auto& [key, badge] : *ach.getMap()) keys.push_back(key);
            EXPECT_EQ(keys, bonuses[page == 5]) << page;
        }
        if (page == 5) {
            EXPECT_EQ(ach.titleLabel().getText(), text("achievements4") + " 1/6");
            EXPECT_TRUE(Config::achSpecEndur.at("SPEC3")->isVisible);
            game.screenshot("achievements", 2);
        }
    }
    right();
    EXPECT_EQ(ach.pageLabel().getText(), text("page") + " 1/7");
    right();
    EXPECT_EQ(ach.getPage(), 1);

    // The page survives leaving and coming back.
    game.click(940, 690);
    ASSERT_TRUE(game.stepUntil(D::MAP_STATE));
    game.click(390, 680);
    ASSERT_TRUE(game.stepUntil(D::ACHIEVEMENTS));
    game.step();
    EXPECT_EQ(ach.pageLabel().getText(), text("page") + " 2/7");
    left();

    // SIN0 sits at (251, 165): its edge is outside, one pixel in is inside.
    EXPECT_EQ(ach.getPage(), 0);
    game.moveMouse(251, 166);
    game.step(2);
    EXPECT_FALSE(ach.isFound());
    game.moveMouse(252, 166);
    game.step(2);
    EXPECT_TRUE(ach.isFound());
    EXPECT_EQ(ach.explanationLabel().getText(), text("sin0_"));
    EXPECT_TRUE(Config::achSins.at("SIN0")->pulse);
    game.step(10);
    game.screenshot("achievements", 3);
    // While the explanation shows, the arrows are not drawn and cannot be clicked.
    game.moveMouse(20, 20);
    game.step(2);
    EXPECT_FALSE(ach.isFound());
    EXPECT_EQ(ach.explanationLabel().getText(), "");
    EXPECT_FALSE(Config::achSins.at("SIN0")->pulse);
}

TEST_F(MapScreensGLTest, HelpFromTheMapReturnsToTheSameMapAndTurnsItsPagesInARing) {
    skipIntroductions();
    openMap(D::MATCH3);
    const kx::ZoneButton* firstZone = map().zoneButtons()[0].get();
    game.click(590, 680);
    ASSERT_TRUE(game.stepUntil(D::TUTORIAL));
    EXPECT_EQ(game.game().getPauseId(), D::MAP_STATE);
    auto& help = screen<kx::TutorialState>(game, D::TUTORIAL);
    EXPECT_EQ(help.getPage(), 0);
    EXPECT_EQ(help.headingLabel().getText(), text("puzzles"));
    EXPECT_EQ(help.rightLabel().getText(), text("tut1"));
    game.step(5);
    game.screenshot("tutorial", 1);

    auto turn = [&](int x) {
        game.click(x, 364);
        game.step(3);
    };
    turn(100);
    EXPECT_EQ(help.getPage(), 8);
    EXPECT_EQ(help.rightLabel().getText(), text("tut13"));
    turn(900);
    EXPECT_EQ(help.getPage(), 0);
    turn(900);
    EXPECT_EQ(help.getPage(), 1);
    EXPECT_EQ(help.leftLabel().getText(), text("tut2"));
    EXPECT_EQ(help.rightLabel().getText(), text("tut3"));
    EXPECT_EQ(game.game().getPauseId(), D::MAP_STATE) << "turning a page keeps the screen to return to";
    game.step(5);
    game.screenshot("tutorial", 2);

    // The top button closes the help: the map comes back as it was, and no zone was opened, so "MAIN" plays.
    game.click(820, 50);
    ASSERT_TRUE(game.stepUntil(D::MAP_STATE));
    EXPECT_EQ(map().zoneButtons()[0].get(), firstZone) << "resumed, not rebuilt";
    EXPECT_EQ(Config::MUSIC_ID, "MAIN");
    EXPECT_EQ(game.game().getPauseId(), D::NULL_);

    // The next visit opens on the page last shown; Escape closes like the top button.
    game.click(590, 680);
    ASSERT_TRUE(game.stepUntil(D::TUTORIAL));
    EXPECT_EQ(help.getPage(), 1);
    game.key(tavix::Input::KEY_ESCAPE);
    ASSERT_TRUE(game.stepUntil(D::MAP_STATE));
    EXPECT_EQ(map().zoneButtons()[0].get(), firstZone);
}

TEST_F(MapScreensGLTest, HelpOpenedWithoutAPauseClosesToTheWorldMap) {
    Config::MODUS = D::MATCH3;
    game.game().enterState(D::TUTORIAL);
    ASSERT_TRUE(game.stepUntil(D::TUTORIAL));
    ASSERT_EQ(game.game().getPauseId(), D::NULL_);
    game.key(tavix::Input::KEY_ESCAPE);
    ASSERT_TRUE(game.stepUntil(D::MAP_STATE));
}

}  // namespace
