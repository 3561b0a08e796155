// A match-three level played through the real game from its ticket on the zone map: the loading card, the
// fly-in, a swap that matches and one that goes back, cascades with their sounds, banners and points, a
// lightning, the bonus special, pause and resume, then the bot clears the level; the cleared banner and box,
// the saved profile and high scores follow. And the strip over the board: R in the middle of a cascade and of
// a shuffle, P into the pause screen and back, the map button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "kx/data/Config.h"
#include "kx/data/Statistics.h"
#include "kx/data/persist/scores/Scores.h"
#include "kx/games/Loading.h"
#include "kx/data/persist/profiles/Profiles.h"
#include "kx/games/match3/Match3.h"
#include "kx/states/menus/ZoneState.h"
#include "kx/states/messages/ResultMsg.h"
#include "kx/utils/NumberFormat.h"
#include "org/brenlo/tavix/Input.h"
#include "support/Bot.h"
#include "support/GameDriver.h"
#include "support/SoundLog.h"

using kx::Config;
using kx::D;
using kxtest::Bot;
using kxtest::GameDriver;
using State = kx::Board::State;

namespace {

kx::Match3& match3(GameDriver& game) { return *std::dynamic_pointer_cast<kx::Match3>(game.game().getState(D::MATCH3)); }

void clickCell(GameDriver& game, int index) {
    game.click(int(kx::Block::xOf(index)) + 25, int(kx::Block::yOf(index)) + 25);
    game.step();
}

// Steps until the phase comes, noting every phase seen; false when it does not come in time.
bool stepUntilPhase(GameDriver& game, State phase, std::vector<State>* seen = nullptr, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
        if (match3(game).phase() == phase) return true;
        game.step();
        if (seen) seen->push_back(match3(game).phase());
    }
    return match3(game).phase() == phase;
}

// Starts a level of the zone as the zone map would, with a profile to play it.
void loadLevel(GameDriver& game, D zone, D level) {
    ASSERT_TRUE(game.stepUntil(D::MENU));
    Config::profiles->add("Bot", 0);
    Config::MODUS = D::MATCH3;
    game.game().ZONE = zone;
    game.game().loadLevel(level, false);
}

// Answers boxes until the board rests idle.
void untilIdle(GameDriver& game, int limit = 2000) {
    kxtest::Match3Level level(match3(game));
    for (int i = 0; i < limit && !(level.idle() && !Config::curMsg); ++i) {
        if (Config::curMsg) {
            if (auto box = std::dynamic_pointer_cast<kx::MessageBox>(Config::curMsg); box && box->getButton())
                game.click(box->getButton()->getX() + 150, box->getButton()->getY() + 25);
        }
        game.step();
    }
}

// Two side by side unlocked plain cells of one colour: swapping them makes no run.
std::pair<int, int> likePair(kx::Board& b) {
    for (int i = 0; i < kx::Board::size - 1; ++i) {
        auto a = b.cell(i), c = b.cell(i + 1);
        if (a && c && i % 20 != 19 && !a->wall && !c->wall && !a->chained && !c->chained && !a->special &&
            !c->special && a->type == c->type)
            return {i, i + 1};
    }
    return {-1, -1};
}

// Two side by side unlocked plain cells.
std::pair<int, int> neighbours(kx::Board& b) {
    for (int i = 0; i < kx::Board::size - 1; ++i) {
        auto a = b.cell(i), c = b.cell(i + 1);
        if (a && c && i % 20 != 19 && !a->wall && !c->wall && !a->chained && !c->chained && !a->special &&
            !c->special)
            return {i, i + 1};
    }
    return {-1, -1};
}

// Banners of the image running among the effects.
int banners(const std::string& image) {
    int n = 0;
    if (!Config::effects || !Config::effects->effects) return n;
    for (const auto& s : *Config::effects->effects) {
        if (s->getId().rfind("MESSAGE", 0) != 0) continue;
        bool shows = false;
        for (const auto& e : s->getEmitters()) shows = shows || e->getImageName().value_or("").ends_with(image);
        n += shows;
    }
    return n;
}

// The cascade sounds among the sounds.
std::vector<std::string> chainSounds(const std::vector<std::string>& sounds) {
    std::vector<std::string> chains;
    for (const auto& s : sounds)
        if (s.rfind("CHAIN", 0) == 0) chains.push_back(s);
    return chains;
}

// Clicks the two cells of a move the board offers.
void playMove(GameDriver& game, kx::Match3& m) {
    auto move = kxtest::Match3Level(m).move();
    ASSERT_EQ(move.size(), 2u);
    for (auto p : move) {
        game.click(p.x, p.y);
        game.step();
    }
}

}  // namespace

TEST(Match3GLTest, ALevelFromItsTicketToTheClearedBox) {
    GameDriver game;
    ASSERT_TRUE(game.stepUntil(D::MENU));
    // A player who has reached the zone's fourth level, with a total between the second and the first of
    // the high scores.
    Config::profiles->add("Bot", 0);
    Config::profiles->getDefault()->lvlMatch3.add(13);
    Config::profiles->getDefault()->score = 600000;
    Config::profiles->Save();
    kxtest::SoundLog sounds;
    Config::MODUS = D::MATCH3;
    game.game().ZONE = D::ZONE1;
    game.game().enterState(D::ZONE_STATE);
    ASSERT_TRUE(game.stepUntil(D::ZONE_STATE));
    const auto& ticket = dynamic_cast<kx::ZoneState&>(*game.game().getState(D::ZONE_STATE)).tickets().at(3);
    ASSERT_FALSE(ticket->locked);
    EXPECT_EQ(ticket->getLabel().getText(), "14");
    game.click(ticket->getX() + 33, ticket->getY() + 41);
    ASSERT_TRUE(game.stepUntil(D::LOADING));
    EXPECT_EQ(game.game().level.LEVEL, D::LEVEL13);
    auto card = std::dynamic_pointer_cast<kx::Loading>(game.game().getState(D::LOADING));
    EXPECT_EQ(card->levelLine().getText(), "Level 14");
    game.screenshot("match3-loading", game.frames());
    ASSERT_TRUE(game.stepUntil(D::MATCH3, 200));
    kx::Match3& m = match3(game);

    // The fly-in from the screen's centre.
    game.step(20);
    EXPECT_EQ(m.phase(), State::MOUNT);
    game.screenshot("match3-flyin", game.frames());
    untilIdle(game);
    ASSERT_TRUE(kxtest::Match3Level(m).idle() && !Config::curMsg);
    game.step(40);
    game.screenshot("match3-zone1", game.frames());
    kx::Statistics& stats = kx::Statistics::getInstance();
    const int tiles = stats.tilesLeft;

    // A swap that goes back: the pair swaps, is found empty, and returns.
    auto [a, b] = likePair(*m.board());
    ASSERT_GE(a, 0);
    auto first = m.board()->grid[std::size_t(a)];
    std::size_t heard = sounds.played().size();
    clickCell(game, a);
    clickCell(game, b);
    std::vector<State> seen;
    ASSERT_TRUE(stepUntilPhase(game, State::NULL_, &seen));
    EXPECT_NE(std::find(seen.begin(), seen.end(), State::RESWAP), seen.end());
    EXPECT_EQ(sounds.since(heard), (std::vector<std::string>{"BUTTON", "BUTTON", "DUMB"}));
    game.step(10);
    EXPECT_EQ(m.board()->grid[std::size_t(a)], first);
    EXPECT_EQ(first->x, kx::Block::xOf(a));
    EXPECT_EQ(stats.score, 0);

    // A swap the board offers: runs are cleared, tiles break, points come; the swap's own runs sound CHAIN2
    // and each cascade after them one higher.
    kxtest::Match3Level level(m);
    heard = sounds.played().size();
    playMove(game, m);
    ASSERT_TRUE(stepUntilPhase(game, State::DOFLICKER));
    game.screenshot("match3-flicker", game.frames());
    untilIdle(game);
    EXPECT_GE(stats.score, 15);
    EXPECT_LE(stats.tilesLeft, tiles - 3);
    auto chains = chainSounds(sounds.since(heard));
    ASSERT_EQ(int(chains.size()), m.chaincount);
    for (int step = 1; step <= m.chaincount; ++step) {
        const std::string& heardThen = chains[std::size_t(step - 1)];
        if (step <= 4)
            EXPECT_EQ(heardThen, "CHAIN" + std::to_string(step + 1)) << step;
        else
            EXPECT_TRUE(heardThen == "CHAIN3" || heardThen == "CHAIN4" || heardThen == "CHAIN5") << heardThen;
    }
    EXPECT_EQ(stats.biggestCascade, m.chaincount);

    // The steps that earn a banner and points. A real board seldom cascades that far: the move's count is set
    // just before its first step is counted.
    struct Cascade {
        int step;
        const char* image;
        int points;
        std::vector<std::string> sounds;
    } cascades[] = {
        {4, "txt_excellent.png", 100, {"CHAIN5"}},
        {8, "txt_rampage.png", 500, {"CHAIN3", "CHAIN4", "CHAIN5"}},
        {12, "txt_unstoppable.png", 1000, {"CHAIN3", "CHAIN4", "CHAIN5"}},
    };
    for (const Cascade& c : cascades) {
        SCOPED_TRACE(c.image);
        playMove(game, m);
        ASSERT_TRUE(stepUntilPhase(game, State::CHAIN));
        const int shown = banners(c.image);
        m.chaincount = c.step - 1;
        const int score = stats.score;
        heard = sounds.played().size();
        game.step();
        EXPECT_EQ(m.phase(), State::FLICKER);
        EXPECT_EQ(stats.score - score, c.points);
        EXPECT_EQ(banners(c.image), shown + 1);
        game.step();
        auto chains = chainSounds(sounds.since(heard));
        ASSERT_EQ(chains.size(), 1u);
        EXPECT_TRUE(std::count(c.sounds.begin(), c.sounds.end(), chains[0])) << chains[0];
        EXPECT_GE(stats.biggestCascade, c.step);
        if (c.step == 4) {
            game.step(20);
            game.screenshot("match3-excellent", game.frames());
        }
        untilIdle(game);
    }
    EXPECT_GE(stats.biggestCascade, 12);

    // A lightning swapped with a neighbour strikes every cell of that colour, flashing 60 frames.
    kx::Board& board = *m.board();
    auto [l, n] = likePair(board);
    ASSERT_GE(l, 0);
    board.ReplaceBlockInGrid(l, D::LIGHTNING);
    game.step(8);
    const D struck = board.grid[std::size_t(n)]->type;
    clickCell(game, l);
    clickCell(game, n);
    ASSERT_TRUE(stepUntilPhase(game, State::DOFLICKER));
    EXPECT_EQ(board.ltp, struck);
    game.step(6);
    game.screenshot("match3-lightning", game.frames());
    int flicker = 6;
    while (m.phase() == State::DOFLICKER && flicker < 200) {
        game.step();
        flicker++;
    }
    EXPECT_GE(flicker, 60);
    untilIdle(game);

    // The bonus: the offer counted down, its special lands on the board after 50 frames of flashing.
    kx::Hud& hud = *m.hud();
    ASSERT_TRUE(hud.bonus2) << "the level offers specials";
    const D special = hud.bonus2->type;
    auto specials = [&] {
        int k = 0;
        for (auto& c : m.board()->grid) k += c && c->type == special;
        return k;
    };
    const int before = specials();
    const int bonusSounds = sounds.count("BONUS");
    hud.bonus_count = 1;
    hud.updateSpecial(*hud.bonus1);
    m.board()->STATE = State::CHAIN;
    ASSERT_TRUE(stepUntilPhase(game, State::FLICKERBONUS));
    game.step(25);
    game.screenshot("match3-bonus", game.frames());
    untilIdle(game);
    EXPECT_EQ(specials(), before + 1);
    EXPECT_EQ(sounds.count("BONUS"), bonusSounds + 1);

    // Pause and resume keep the board.
    std::vector<std::shared_ptr<kx::Block>> cells(m.board()->grid.begin(), m.board()->grid.end());
    m.pause(D::ZONE1);
    m.resume(D::ZONE1);
    game.step();
    EXPECT_TRUE(std::equal(cells.begin(), cells.end(), m.board()->grid.begin()));

    // The bot plays the level to its end. Most tiles are broken beforehand so that the drawn part stays short;
    // whole levels are cleared by the bot without a display in Match3Test.
    int kept = 0;
    for (auto& v : m.board()->back) {
        if (v->idx == kx::Tiles::WALL_BG0) continue;
        if (kept < 24) {
            kept++;
            continue;
        }
        v->setImage(m.board()->bp->tiles->zoneArr[kx::Tiles::WALL_BG0], kx::Tiles::WALL_BG0);
    }
    stats.tilesLeft = kept;
    // The last tile broken, the board flies out under the cleared banner.
    Bot::Hands hands = Bot::hands(game);
    bool clearedBanner = false;
    hands.frame = [&, frame = hands.frame] {
        frame();
        clearedBanner = clearedBanner || (m.phase() == State::ENDANIM && banners("txt_cleared.png") > 0);
    };
    Bot::Outcome out = Bot::play(level, hands, 40000);
    std::printf("bot: %d moves, %d frames, %d boxes\n", out.moves, out.frames, out.boxes);
    ASSERT_TRUE(out.ended) << "moves " << out.moves << ", frames " << out.frames << ", tiles left " << stats.tilesLeft;
    EXPECT_GT(out.moves, 0);
    EXPECT_EQ(stats.tilesLeft, 0);
    EXPECT_TRUE(stats.postRender_);
    EXPECT_TRUE(clearedBanner);
    const int score = stats.score;
    game.step(40);
    auto box = std::dynamic_pointer_cast<kx::LevelClearedMsg>(Config::curMsg);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getKey(), D::LEVEL13);
    game.screenshot("match3-cleared", game.frames());

    // The strip still counts under the box: the level numbered from 1 (LEVEL13 is the 14th), no tiles left, the grouped score.
    EXPECT_EQ(m.hud()->lbls.at(4).getText(), "14");
    EXPECT_EQ(m.hud()->lbls.at(3).getText(), "00");
    EXPECT_EQ(m.hud()->lbls.at(2).getText(), kx::NumberFormat::grouped(score));
    // With the box up, the strip's keys and buttons do nothing.
    game.key(tavix::Input::KEY_R);
    game.step();
    game.key(tavix::Input::KEY_P);
    game.step();
    for (const auto* b : {&m.hud()->bReload, &m.hud()->bPauze, &m.hud()->bHelp, &m.hud()->bMap}) {
        ASSERT_TRUE(*b);
        game.click((*b)->getX() + (*b)->getWidth() / 2, (*b)->getY() + (*b)->getHeight() / 2);
        game.step(5);
    }
    game.step(30);
    EXPECT_EQ(game.state(), D::MATCH3);
    EXPECT_EQ(Config::curMsg, box);
    EXPECT_TRUE(stats.postRender_);

    // The ended board is no longer drawn: a cell beside the box made whole again stays unseen, and shows
    // once the board would be drawn.
    std::shared_ptr<kx::Block> cell;
    for (auto& c : m.board()->grid)
        if (!cell && c && !c->wall && c->type != D::EMPTY && c->x + 50 < 250 && c->y > 150) cell = c;
    ASSERT_TRUE(cell);
    const int cx = int(cell->x) + 25, cy = int(cell->y) + 25;
    game.step();
    const auto empty = game.pixel(cx, cy);
    cell->phase = kx::Block::Phase::REST;
    cell->scale = 1.0f;
    game.step();
    EXPECT_EQ(game.pixel(cx, cy), empty);
    stats.postRender_ = false;
    game.step();
    EXPECT_NE(game.pixel(cx, cy), empty);
    stats.postRender_ = true;

    // What the level left in the files, read anew.
    kx::Profiles saved(game.userFolder().string());
    ASSERT_EQ(saved.getProfiles().size(), 1u);
    auto profile = saved.getProfiles().at(0);
    EXPECT_EQ(profile->name, "Bot");
    EXPECT_TRUE(profile->lvlMatch3.contains(13));
    EXPECT_TRUE(profile->lvlMatch3.contains(14));
    EXPECT_EQ(profile->score, 600000 + score);
    EXPECT_GT(profile->tilesBroken, 0);
    kx::Scores scores(game.userFolder().string());
    const auto& table = scores.getScores();
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[1].getName(), "Bot");
    EXPECT_EQ(table[1].getScore(), 600000 + score);
}

TEST(Match3GLTest, RestartWithRPauseWithPAndTheMapButtonThroughTheStrip) {
    GameDriver game;
    loadLevel(game, D::ZONE4, D::LEVEL42);
    ASSERT_TRUE(game.stepUntil(D::MATCH3, 300));
    kx::Match3& m = match3(game);
    untilIdle(game);
    ASSERT_TRUE(kxtest::Match3Level(m).idle() && !Config::curMsg);
    game.step(40);
    game.screenshot("match3-zone4", game.frames());
    kxtest::SoundLog sounds;
    // The pages that greet the first special tiles made would hold R back (a box is up).
    for (D page : {D::TUTOR_M3_10, D::TUTOR_M3_11, D::TUTOR_M3_12}) Config::profiles->showTutor(page);
    Config::profiles->clearMessages();

    // R in the middle of a cascade and in the middle of a shuffle: the level comes back without the loading
    // card, on a fresh board built and flown in once, with nothing of the old move left.
    auto restart = [&](const char* when) {
        SCOPED_TRACE(when);
        kx::Board* old = m.board();
        auto oldCells = old->grid;
        const int mounts = sounds.count("MOUNT");
        ASSERT_FALSE(Config::curMsg);
        game.key(tavix::Input::KEY_R);
        int starts = 0;
        bool wasStarted = m.started, card = false;
        for (int i = 0; i < 300; ++i) {
            game.step();
            if (m.started && !wasStarted) starts++;
            wasStarted = m.started;
            card = card || game.state() == D::LOADING;
        }
        EXPECT_NE(m.board(), old);
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(sounds.count("MOUNT"), mounts + 1);
        EXPECT_FALSE(card);
        EXPECT_FALSE(game.game().reload);
        EXPECT_EQ(game.state(), D::MATCH3);
        EXPECT_EQ(kx::Statistics::getInstance().score, 0);
        EXPECT_EQ(m.chaincount, 0);
        EXPECT_FALSE(m.shuffled);
        EXPECT_TRUE(m.shuffle.empty());
        int kept = 0;
        for (std::size_t i = 0; i < oldCells.size(); ++i) kept += oldCells[i] && m.board()->grid[i] == oldCells[i];
        EXPECT_EQ(kept, 0) << "cells of the old board";
        untilIdle(game);
        ASSERT_TRUE(kxtest::Match3Level(m).idle());
        EXPECT_EQ(m.board()->flickerBounds, 12);
    };
    playMove(game, m);
    ASSERT_TRUE(stepUntilPhase(game, State::DOFLICKER));
    restart("cascade");

    auto [s, n] = neighbours(*m.board());
    ASSERT_GE(s, 0);
    m.board()->ReplaceBlockInGrid(s, D::SHUFFLE);
    game.step(8);
    clickCell(game, s);
    clickCell(game, n);
    ASSERT_TRUE(stepUntilPhase(game, State::SHUFFLE));
    game.step();
    ASSERT_TRUE(m.shuffled);
    ASSERT_FALSE(m.shuffle.empty());
    game.screenshot("match3-shuffle", game.frames());
    restart("shuffle");

    // The strip shows the level, the tiles left in two digits and the grouped score.
    kx::Hud& hud = *m.hud();
    EXPECT_EQ(hud.lbls.at(4).getText(), "43");
    EXPECT_EQ(hud.lbls.at(3).getText(), std::to_string(kx::Statistics::getInstance().tilesLeft));
    EXPECT_EQ(hud.lbls.at(2).getText(), "0");

    // Holding P pauses into the pause screen, which returns to this board.
    std::vector<std::shared_ptr<kx::Block>> cells(m.board()->grid.begin(), m.board()->grid.end());
    const int mounts = sounds.count("MOUNT");
    game.pressKey(tavix::Input::KEY_P);
    game.step();
    game.releaseKey(tavix::Input::KEY_P);
    ASSERT_TRUE(game.stepUntil(D::PAUSED));
    EXPECT_EQ(game.game().getPauseId(), D::MATCH3);
    game.game().resumeState(nullptr, nullptr);
    ASSERT_TRUE(game.stepUntil(D::MATCH3));
    EXPECT_TRUE(std::equal(cells.begin(), cells.end(), m.board()->grid.begin()));
    game.step(30);
    EXPECT_EQ(sounds.count("MOUNT"), mounts) << "resumed, not started again";
    EXPECT_TRUE(std::equal(cells.begin(), cells.end(), m.board()->grid.begin()));

    // The strip's pause button does the same.
    ASSERT_TRUE(hud.bPauze);
    game.click(hud.bPauze->getX() + hud.bPauze->getWidth() / 2, hud.bPauze->getY() + hud.bPauze->getHeight() / 2);
    ASSERT_TRUE(game.stepUntil(D::PAUSED));
    EXPECT_EQ(game.game().getPauseId(), D::MATCH3);
    game.game().resumeState(nullptr, nullptr);
    ASSERT_TRUE(game.stepUntil(D::MATCH3));
    EXPECT_TRUE(std::equal(cells.begin(), cells.end(), m.board()->grid.begin()));
    EXPECT_EQ(sounds.count("MOUNT"), mounts);

    // The map button leaves for the zone map and records nothing.
    kx::Statistics::getInstance().score = 120;
    ASSERT_TRUE(hud.bMap);
    game.click(hud.bMap->getX() + hud.bMap->getWidth() / 2, hud.bMap->getY() + hud.bMap->getHeight() / 2);
    ASSERT_TRUE(game.stepUntil(D::ZONE_STATE));
    EXPECT_EQ(kx::Statistics::getInstance().score, 0);
    EXPECT_FALSE(kx::Statistics::getInstance().postRender_);
}

TEST(Match3GLTest, ABoardWithThreeTilesLeftToBreak) {
    GameDriver game;
    loadLevel(game, D::ZONE0, D::LEVEL3);
    ASSERT_TRUE(game.stepUntil(D::MATCH3, 300));
    kx::Match3& m = match3(game);
    untilIdle(game);
    game.step(120);
    kx::Board& board = *m.board();
    // Every floor tile broken but three, spread over the board.
    const auto& floors = board.bp->tiles->zoneArr;
    std::vector<std::shared_ptr<kx::ImageView>> intact;
    for (auto& v : board.back)
        if (v->idx == kx::Tiles::WALL_BG2) intact.push_back(v);
    ASSERT_GT(intact.size(), 30u);
    const std::size_t keep[] = {intact.size() / 7, intact.size() / 2, intact.size() - intact.size() / 5};
    for (std::size_t i = 0; i < intact.size(); ++i)
        if (std::find(std::begin(keep), std::end(keep), i) == std::end(keep))
            intact[i]->setImage(floors[kx::Tiles::WALL_BG0], kx::Tiles::WALL_BG0);
    kx::Statistics::getInstance().initTilesLeft(3);
    game.step(3);
    EXPECT_EQ(m.hud()->lbls.at(3).getText(), "03");
    game.screenshot("board-three-tiles-left", 1);
}
