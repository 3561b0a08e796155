// A player's first session with the shipped game, run as its own process on the test run's X server and
// driven only by X input (xdotool's plain clicks and key taps, with no pause between press and release), with
// a fresh user folder: a new profile, the story's first level played to its end from what the screen shows,
// the next level, a pause, and quitting. Every step's screen is
// written to build/screens/e2e/; at the end the saved files and the game's log are checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "e2e/BoardReader.h"
#include "e2e/Boxes.h"
#include "e2e/GameProcess.h"
#include "e2e/Landmarks.h"
#include "e2e/XScreen.h"
#include "kx/data/persist/options/Options.h"
#include "kx/data/persist/profiles/Profiles.h"
#include "kx/data/persist/scores/Scores.h"
#include "kx/levels/LevelDefinitions.h"
#include "support/TempDir.h"
#include "support/XDisplayLock.h"

namespace {

using namespace kxe2e;
using Clock = std::chrono::steady_clock;

const std::filesystem::path SHOTS = std::filesystem::path(KX_SCREENS_DIR) / "e2e";

Clock::time_point after(double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

/// The player: looks at the screen, moves the mouse, clicks and types.
class Player {
public:
    explicit Player(std::string display) : display(std::move(display)), x(this->display) {}

    Screen look() { return x.grab(); }

    /// The screen once `ready` holds, looking every `every` seconds; fails the test after `seconds`.
    Screen waitFor(const std::string& what, const std::function<bool(const Screen&)>& ready, double seconds = 30,
                   double every = 0.2) {
        auto end = after(seconds);
        Screen s = look();
        while (!ready(s)) {
            if (Clock::now() > end) {
                s.savePng(SHOTS / ("timeout-" + slug(what) + ".png"));
                ADD_FAILURE() << "waited " << seconds << " s for " << what;
                return s;
            }
            sleepFor(every);
            s = look();
        }
        return s;
    }

    /// Clicks at (cx, cy) until `done` holds, at most `tries` times: a click the game was not yet ready for
    /// (a screen still fading in) is made again, as a player would.
    Screen clickUntil(int cx, int cy, const std::string& what, const std::function<bool(const Screen&)>& done,
                      int tries = 4, double every = 0.2) {
        for (int i = 1; i < tries; ++i) {
            click(cx, cy);
            auto end = after(5);
            while (Clock::now() < end) {
                Screen s = look();
                if (done(s)) return s;
                sleepFor(every);
            }
        }
        click(cx, cy);
        return waitFor(what, done, 10, every);
    }

    /// Presses `name` until `done` holds: keys pressed during a screen change are dropped. The wait before
    /// another press is long, since a second press that lands would go one screen too far.
    Screen keyUntil(const std::string& name, const std::string& what, const std::function<bool(const Screen&)>& done) {
        for (int i = 1; i < 3; ++i) {
            // A box on the screen holds the keys back: it is answered first.
            for (int boxes = 0; boxes < 5 && boxButton(look()); ++boxes) answerBox();
            key(name);
            auto end = after(8);
            while (Clock::now() < end) {
                Screen s = look();
                if (done(s)) return s;
                sleepFor(0.2);
            }
        }
        key(name);
        return waitFor(what, done, 10);
    }

    /// xdotool's plain click: the pointer jumps there and the button goes down and up at once, with no frame
    /// drawn between the move, the press and the release (as a touchpad tap or a fast mouse gives).
    void click(int cx, int cy) {
        xdo(display, "mousemove " + std::to_string(cx) + " " + std::to_string(cy) + " click 1");
        sleepFor(0.1);
    }
    /// Clicks the button of the box on the screen once the box has faded in.
    void answerBox() {
        sleepFor(0.5);  // a box ignores its button while it fades in
        if (auto button = boxButton(look())) click(button->x, button->y);
        sleepFor(0.4);
    }
    void move(int cx, int cy) { xdo(display, "mousemove " + std::to_string(cx) + " " + std::to_string(cy)); }
    /// A tap: down and up at once.
    void key(const std::string& name) {
        xdo(display, "key " + name);
        sleepFor(0.1);
    }
    void type(const std::string& text) { xdo(display, "type --delay 90 " + text); }

    /// Writes the screen as build/screens/e2e/<nn>-<name>.png.
    void shot(const std::string& name) { shot(name, look()); }
    void shot(const std::string& name, const Screen& s) { s.savePng(SHOTS / (two(++shots) + "-" + name + ".png")); }

    const std::string display;

private:
    static std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
    static std::string slug(std::string s) {
        for (char& c : s)
            if (c == ' ') c = '-';
        return s;
    }

    XScreen x;
    int shots = 0;
};

// What the screens show at a few fixed places, beside those of Landmarks.h.
bool newProfileShows(const Screen& s) { return near(s.mean(500, 535, 2), {178, 178, 178}, 12); }
bool boxShows(const Screen& s) { return boxButton(s).has_value(); }
/// The loading card: the two ornaments' orange and blue tiles on black.
bool cardShows(const Screen& s) {
    auto orange = [&](int x, int y) {
        Rgb c = s.mean(x, y, 1);
        return c.r > 120 && c.r * 10 > c.g * 16 && c.g > c.b * 3;
    };
    auto blue = [&](int x, int y) {
        Rgb c = s.mean(x, y, 1);
        return c.b > 100 && c.b * 10 > c.g * 15 && c.g > c.r * 2;
    };
    auto dark = [&](int x, int y) {
        Rgb c = s.mean(x, y, 3);
        return c.r + c.g + c.b < 90;
    };
    return orange(195, 362) && orange(830, 362) && blue(147, 357) && blue(878, 357) && dark(512, 150) &&
           dark(512, 600) && dark(40, 40);
}
/// The cleared box: the two thin rules above and below its figures, each found within a few rows.
bool clearedShows(const Screen& s) {
    auto rule = [&](int y0) {
        for (int y = y0 - 3; y <= y0 + 3; ++y) {
            int hits = 0;
            for (int x = 310; x <= 720; x += 10) hits += near(s.at(x, y), {201, 154, 92}, 30) ? 1 : 0;
            if (hits >= 30) return true;  // of 42; the diamond in the middle breaks the line
        }
        return false;
    };
    return rule(191) && rule(496);
}

/// The pause screen: the resume arrow (as it shows without the pointer on it) over the first zone's sky,
/// with no frame.
bool pauseShows(const Screen& s) {
    return !playShows(s) && !playUnderBoxShows(s) &&
           shows(s, {{530, 465, {247, 189, 97}}, {20, 45, {150, 213, 252}}, {1003, 45, {150, 213, 252}}}, 35);
}

/// The loading card is first caught while it fades in: a moment later it shows in full, if still there.
Screen fullest(Player& player, const Screen& card) {
    sleepFor(0.08);
    Screen later = player.look();
    return cardShows(later) ? later : card;
}

/// Answers every box that shows until none has shown for `quiet` seconds.
void answerBoxes(Player& player, double quiet = 2.0) {
    auto calm = after(quiet);
    auto end = after(60);
    while (Clock::now() < calm && Clock::now() < end) {
        if (boxShows(player.look())) {
            player.answerBox();
            calm = after(quiet);
        } else {
            sleepFor(0.2);
        }
    }
}

/// Waits for `ready`, answering the boxes that come first; looks often, for screens that show briefly.
Screen answerUntil(Player& player, const std::string& what, const std::function<bool(const Screen&)>& ready,
                   double seconds) {
    auto end = after(seconds);
    while (Clock::now() < end) {
        Screen s = player.look();
        if (ready(s)) return s;
        if (boxShows(s)) player.answerBox();
        sleepFor(0.02);
    }
    return player.waitFor(what, ready, 1);
}

/// Plays the level on the screen until its cleared box shows: boxes are answered; otherwise, once the
/// board has settled, a swap that lines up a run is read off it and made with two clicks. A swap that
/// changed nothing (the board misread) is not tried again on that board. Moves made, or -1 when the time ran out.
int playToTheEnd(Player& player, const BoardReader& reader, double seconds) {
    auto end = after(seconds);
    int moves = 0;
    std::optional<BoardReader::Look> previous;
    std::optional<BoardReader::Move> last;  // the tiles clicked last, one of which may be left selected
    int letGo = 0;                          // clicks since then to let a selected tile go
    std::vector<int> tried;
    std::vector<BoardReader::Move> skip;
    auto settling = Clock::now();
    Screen s;
    while (Clock::now() < end) {
        s = player.look();
        if (clearedShows(s)) return moves;
        if (boxShows(s)) {
            // Told apart once it has come in: the cleared box is the end, any other is answered.
            auto in = after(1.5);
            while (Clock::now() < in && !clearedShows(s)) {
                sleepFor(0.1);
                s = player.look();
            }
            if (clearedShows(s)) return moves;
            player.answerBox();
            previous.reset();
            continue;
        }
        if (!playShows(s)) {
            sleepFor(0.1);
            continue;
        }
        BoardReader::Look look = reader.read(s);
        // Settled: two looks alike, waited for up to 3 s from the first look after a move, a box or a miss.
        if (!previous) settling = Clock::now();
        bool late = Clock::now() - settling >= std::chrono::seconds(3);
        if (previous && last && letGo < 2 && Clock::now() - settling >= std::chrono::seconds(1)) {
            // A selected tile pulses and never settles. When it is one the last move clicked, that move's
            // other click went elsewhere (a tutorial page that opened under it takes a click to close): as a
            // player would, it is clicked again to let it go, or the next move's clicks pair up wrongly.
            auto moving = look.moving(*previous);
            if (moving.size() == 1 && (moving[0] == last->from || moving[0] == last->to)) {
                player.click(BoardReader::centreX(moving[0]), BoardReader::centreY(moving[0]));
                // Should that click have chosen it instead, it pulses on and is clicked once more.
                last = BoardReader::Move{moving[0], moving[0]};
                ++letGo;
                previous.reset();
                sleepFor(0.2);
                continue;
            }
        }
        if ((!previous || !look.still(*previous)) && !late) {
            previous = std::move(look);
            sleepFor(0.15);
            continue;
        }
        if (look.groups != tried) {
            tried = look.groups;
            skip.clear();
        }
        auto move = reader.findMove(look, skip);
        if (!move) {
            // None seen (a misread, or a board the game is about to shuffle): look again afresh.
            skip.clear();
            previous.reset();
            sleepFor(0.3);
            continue;
        }
        skip.push_back(*move);
        last = move;
        letGo = 0;
        // A tile and then its neighbour, each with a plain click.
        player.click(BoardReader::centreX(move->from), BoardReader::centreY(move->from));
        player.click(BoardReader::centreX(move->to), BoardReader::centreY(move->to));
        ++moves;
        if (moves == 3) player.shot("level-1-play");
        previous.reset();
        sleepFor(0.2);
    }
    if (s.width > 0) s.savePng(SHOTS / "timeout-level-1.png");
    return -1;
}

TEST(PlayerJourney, FromTheSplashThroughTheFirstLevelAndAPauseToQuitting) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) KX_SKIP_WITHOUT_X("DISPLAY is not set");
    // The game takes the whole screen: no other test may use the X server meanwhile.
    kxtest::XDisplayLock lock;
    kxtest::TempDir home("e2e");
    std::filesystem::remove_all(SHOTS);
    const auto log = SHOTS / "game.log";
    Player player(display);
    GameProcess game(KX_GAME_BINARY, display, home.path(), log);

    // The splash, then the main menu greeting a newcomer.
    player.waitFor("the splash", [](const Screen& s) { return s.mean(512, 384, 20).r + s.mean(512, 384, 20).g > 60; },
                   90);
    player.shot("splash");
    player.waitFor("the main menu", menuShows, 120);
    sleepFor(0.5);
    player.shot("menu");

    // Play: with no profile yet, the new-profile screen; a name, then play.
    player.clickUntil(500, 475, "the new-profile screen", newProfileShows);
    sleepFor(0.5);
    player.click(500, 535);
    player.type("Ada");
    sleepFor(0.3);
    player.shot("new-profile");

    // The mode choice opens with the box that announces the story mode.
    player.clickUntil(512, 590, "the new-mode box", boxShows);
    sleepFor(0.8);
    player.shot("mode-choice-box");
    answerBoxes(player);
    player.waitFor("the mode choice", modeChoiceShows, 10);
    player.shot("mode-choice");

    // Story: the world map, which opens with the story's introduction.
    player.clickUntil(512, 245, "the world map's introduction", boxShows);
    sleepFor(0.8);
    player.shot("world-map-introduction");
    answerBoxes(player);
    player.waitFor("the world map", worldMapShows, 10);
    player.shot("world-map");

    // Zone 0, then its first ticket: the loading card, then the level with its opening boxes.
    player.clickUntil(279, 533, "the zone map", zoneMapShows);
    sleepFor(0.8);
    player.shot("zone-map");
    // The card shows for a third of a second or so: looked for often.
    Screen card = player.clickUntil(413, 391, "the loading card", cardShows, 2, 0.01);
    player.shot("level-1-card", fullest(player, card));
    player.waitFor("the level", levelShows, 30);
    sleepFor(1.0);
    player.shot("level-1");

    // Level 1 played to its end from what the screen shows.
    auto definition =
        kx::LevelDefinitions::getInstance().find(kx::LevelDefinitions::key(kx::D::MATCH3, kx::D::ZONE0, 0));
    ASSERT_TRUE(definition && definition->DATA);
    BoardReader reader(*definition->DATA);
    auto started = Clock::now();
    int moves = playToTheEnd(player, reader, 420);
    ASSERT_GE(moves, 0) << "level 1 was not cleared in time";
    std::cout << "level 1 cleared in " << moves << " moves, "
              << std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - started).count() << " s\n";
    sleepFor(0.8);
    player.shot("level-1-cleared");

    // The cleared box leads, through any box that follows it, to the next level's loading card.
    player.answerBox();
    card = answerUntil(player, "the next level's loading card", cardShows, 30);
    player.shot("level-2-card", fullest(player, card));
    player.waitFor("level 2", levelShows, 30);
    // Its tutorial's boxes come once the board has dropped in.
    answerBoxes(player, 4.0);
    player.waitFor("level 2 without a box", playShows, 10);
    player.shot("level-2");

    // Pause with P, with the pointer off the resume arrow; resume with the arrow.
    player.move(700, 760);
    sleepFor(0.3);
    player.keyUntil("p", "the pause screen", pauseShows);
    sleepFor(0.8);
    player.shot("paused");
    player.clickUntil(540, 462, "level 2 again", playShows);
    sleepFor(0.8);
    player.shot("resumed");

    // Quit: the level's map button, back through the maps and the mode choice to the main menu, and exit.
    player.clickUntil(960, 704, "the zone map again", zoneMapShows);
    sleepFor(0.6);
    player.keyUntil("Escape", "the world map again", worldMapShows);
    sleepFor(0.6);
    player.keyUntil("Escape", "the mode choice again", modeChoiceShows);
    sleepFor(0.6);
    player.keyUntil("Escape", "the main menu again", menuShows);
    sleepFor(0.6);
    player.clickUntil(497, 655, "the exit question", boxShows);
    sleepFor(0.4);
    player.shot("exit-question");
    player.click(392, 405);
    EXPECT_EQ(game.waitForExit(20), 0) << "the game did not end";

    // The saved files: the profile with level 1 done and level 2 reached, the score list, and the profile as
    // the current one in the options.
    const std::string folder = (home.path() / "Ember&Frost").string();
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / kx::Scores::FILE_NAME));
    kx::Profiles profiles(folder);
    ASSERT_EQ(profiles.getProfiles().size(), 1u);
    const kx::Profile& ada = *profiles.getProfiles()[0];
    EXPECT_EQ(ada.name, "Ada");
    EXPECT_TRUE(ada.lvlMatch3.contains(0));
    EXPECT_TRUE(ada.lvlMatch3.contains(1));
    EXPECT_FALSE(ada.lvlMatch3.contains(2));
    EXPECT_GT(ada.score, 0);
    EXPECT_GT(ada.tilesBroken, 0);
    // The list keeps the best three: a first level's total stands in it only if it beats the third.
    kx::Scores scores(folder);
    const auto& table = scores.getScores();
    ASSERT_EQ(table.size(), kx::Scores::size);
    auto entry = std::find_if(table.begin(), table.end(), [](const kx::Score& e) { return e.getName() == "Ada"; });
    if (ada.score > table.back().getScore() || entry != table.end()) {
        ASSERT_NE(entry, table.end());
        EXPECT_EQ(entry->getScore(), ada.score);
    }
    kx::Options options(folder);
    EXPECT_EQ(options.getOptions().defaultProfile, 0);

    // The log: no error line.
    for (const std::string& line : linesOf(log)) EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
}

}  // namespace
