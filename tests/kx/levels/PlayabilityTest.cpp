// Every shipped match-three and endurance board played to its end by the test bot through the real play
// states, without a display: a match-three board must be cleared on every seed within a generous number of
// frames, an endurance board must be won on at least half of its seeds, and on both the bot's median moves
// must lie in the band of the level's target on the difficulty curve (written by the level generator into
// "kx/levels/curve.txt"). One case per board, so CTest runs them side by side; each writes its line of the
// report (level, target, band, median, least and most moves, seeds won) and its seeds' lines to
// build/playability/<mode>-Level<n>.txt.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>

#include "kx/games/Tiles.h"
#include "kx/games/endur/Endur.h"
#include "kx/games/match3/PlayFixture.h"
#include "kx/levels/LevelDefinitions.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"
#include "support/Bot.h"
#include "support/EndurBot.h"

using kx::D;
using kx::LevelDefinitions;

namespace {

constexpr int SEEDS = 3;
// An endurance board may be lost by bad luck, but not on more than half of these.
constexpr int ENDUR_SEEDS = 4;
// Twenty minutes of play at 60 frames a second.
constexpr int MAX_FRAMES = 60 * 60 * 20;

// The shared bot takes the board's hint, wherever it lies; on a large board the last tiles can then wait for
// a long time. This one plays as a player would: a swap whose run covers a tile left (or a lock over one)
// first, else the hint.
class TileSeeker : public kxtest::Match3Level {
public:
    explicit TileSeeker(kx::Match3& state) : Match3Level(state), state(state) {}

    std::vector<kxtest::Bot::Point> move() override {
        kx::Board& board = *state.board();
        constexpr int W = kx::Board::gW, H = kx::Board::gH;
        std::vector<bool> tiled(kx::Board::size, false);
        for (const auto& v : board.back)
            if (v->idx == kx::Tiles::WALL_BG1 || v->idx == kx::Tiles::WALL_BG2) tiled[std::size_t(v->pos)] = true;
        // Locked cells take part in runs but do not move.
        auto matches = [&](int i) {
            const auto& c = board.grid[std::size_t(i)];
            return c && !c->wall && !c->empty && !c->special;
        };
        auto movable = [&](int i) { return matches(i) && !board.grid[std::size_t(i)]->chained; };
        std::vector<kx::D> kinds(kx::Board::size, kx::D::NULL_);
        for (int i = 0; i < kx::Board::size; ++i)
            if (matches(i)) kinds[std::size_t(i)] = board.grid[std::size_t(i)]->type;
        // For the runs through i (after the swap held in kinds): 0 none, 1 a run, 2 a run over a tile.
        auto score = [&](int i) {
            const kx::D kind = kinds[std::size_t(i)];
            if (kind == kx::D::NULL_) return 0;
            const int row = i / W, col = i % W;
            int best = 0;
            for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                int length = 1, value = tiled[std::size_t(i)] ? 2 : 1;
                for (int sign : {-1, 1}) {
                    for (int r = row + sign * dr, c = col + sign * dc; r >= 0 && r < H && c >= 0 && c < W;
                         r += sign * dr, c += sign * dc) {
                        const int n = r * W + c;
                        if (kinds[std::size_t(n)] != kind) break;
                        ++length;
                        value = std::max(value, tiled[std::size_t(n)] ? 2 : 1);
                    }
                }
                if (length >= 3) best = std::max(best, value);
            }
            return best;
        };
        // A board unchanged since the last pick did not take it: that pair is not tried again until it changes.
        if (kinds == lastKinds) {
            refused.insert(last);
        } else {
            refused.clear();
        }
        lastKinds = kinds;
        int bestScore = 1;
        std::pair<int, int> best{-1, -1};
        for (int a = 0; a < kx::Board::size; ++a) {
            for (int b : {a + 1, a + W}) {
                if (b >= kx::Board::size || (b == a + 1 && b % W == 0)) continue;
                if (!movable(a) || !movable(b) || kinds[std::size_t(a)] == kinds[std::size_t(b)] ||
                    refused.contains({a, b}))
                    continue;
                std::swap(kinds[std::size_t(a)], kinds[std::size_t(b)]);
                const int value = std::max(score(a), score(b));
                std::swap(kinds[std::size_t(a)], kinds[std::size_t(b)]);
                if (value > bestScore) {
                    bestScore = value;
                    best = {a, b};
                }
            }
        }
        last = best;
        if (best.first < 0) return Match3Level::move();
        return {centre(best.first), centre(best.second)};
    }

private:
    static kxtest::Bot::Point centre(int i) {
        return {int(kx::Block::xOf(i)) + 25, int(kx::Block::yOf(i)) + 25};
    }
    kx::Match3& state;
    std::pair<int, int> last{-1, -1};
    std::vector<kx::D> lastKinds;
    std::set<std::pair<int, int>> refused;
};

struct Played {
    kxtest::Bot::Outcome out;
    int tilesLeft = 0;
};

// One board in a fresh small game: the definition copied as the game copies it when a level loads (the
// tutorial and story keys left out, since they only open boxes), the state entered and played by the bot,
// its clicks going straight to the state.
template <class PlayState, class BotLevel>
Played play(D mode, D zone, int number, std::uint64_t seed) {
    auto found = LevelDefinitions::getInstance().find(LevelDefinitions::key(mode, zone, number));
    EXPECT_TRUE(found && found->DATA && found->BLOCKS && found->SPECIALS) << LevelDefinitions::key(mode, zone, number);
    if (!found || !found->DATA || !found->BLOCKS || !found->SPECIALS) return {};
    kxtest::DefaultsGuard defaults;
    kxtest::UserData data;
    kxtest::FakeContainer container{1024, 768};
    kxtest::PlayGame game;
    kx::Random::setSeedSource(kx::Random::seeded(seed * 101 + 11));
    kx::Config::profiles->add("Bot", 0);
    kx::Config::MODUS = mode;
    kx::Config::curMsg = nullptr;
    kx::Config::effects = std::make_shared<kx::Effects>(std::make_shared<kxtest::RecordingEffectServices>());
    auto random = kx::Random::seeded(seed * 7 + 3);
    std::shared_ptr<PlayState> state;
    // The match-three board's sounds and pages are noted; its gathered cells still reach the bonus offer.
    auto host = std::make_shared<kxtest::PlayHost>();
    if constexpr (std::is_same_v<PlayState, kx::Match3>) {
        state = std::make_shared<kx::Match3>(random, host);
        host->state = state.get();
    } else {
        state = std::make_shared<PlayState>(random);
    }
    game.addState(state);

    kx::LevelDescriptor& level = game.level;
    level.LEVEL = D::valueOf("LEVEL" + std::to_string(number));
    level.TYPE = found->TYPE;
    level.ZONE = found->ZONE;
    level.BLOCKS = *found->BLOCKS;
    level.SPECIALS = *found->SPECIALS;
    level.DOUBLE_TILED = found->DOUBLE_TILED.value_or(false);
    level.DATA = *found->DATA;
    level.tiled = true;
    level.bonus = !level.SPECIALS.empty();

    state->enter(*container.container, game);
    BotLevel botLevel(*state);
    kxtest::Bot::Hands hands{[&] { state->update(*container.container, game, 16); },
                             [&](int x, int y) {
                                 state->mousePressed(0, x, y);
                                 state->update(*container.container, game, 16);
                             }};
    Played played;
    played.out = kxtest::Bot::play(botLevel, hands, MAX_FRAMES);
    played.tilesLeft = kx::Statistics::getInstance().tilesLeft;
    kx::Random::setSeedSource(nullptr);
    kx::Config::effects = kx::Effects::none();
    return played;
}

struct Board {
    D mode;
    int number;
};

// A level's place on the difficulty curve: the bot's median moves must lie in [low, high].
struct Target {
    int moves = 0, low = 0, high = 0;
};

std::map<std::pair<std::string, int>, Target> readCurve() {
    auto bytes = tavix::ResourceLoader::getResourceBytes("kx/levels/curve.txt");
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::map<std::pair<std::string, int>, Target> curve;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string mode;
        int number = 0;
        Target t;
        if (fields >> mode >> number >> t.moves >> t.low >> t.high) curve[{mode, number}] = t;
    }
    return curve;
}

const char* modeName(D mode) { return mode == D::MATCH3 ? "match3" : "endur"; }

std::string name(const testing::TestParamInfo<Board>& info) {
    return std::string(info.param.mode == D::MATCH3 ? "Match3" : "Endur") + "Level" + std::to_string(info.param.number);
}

void PrintTo(const Board& b, std::ostream* out) { *out << b.mode.name() << " Level" << b.number; }

class Playability : public testing::TestWithParam<Board> {};

TEST_P(Playability, TheBotFinishesTheBoard) {
    const D mode = GetParam().mode;
    const int number = GetParam().number;
    const D zone = D::valueOf("ZONE" + std::to_string(number / LevelDefinitions::LEVELS_PER_ZONE));
    const std::string key = LevelDefinitions::key(mode, zone, number);
    auto definition = LevelDefinitions::getInstance().find(key);
    ASSERT_TRUE(definition) << key;
    ASSERT_EQ(definition->TYPE, mode) << key;
    const auto curve = readCurve();
    auto place = curve.find({modeName(mode), number});
    ASSERT_NE(place, curve.end()) << key << " has no target on the difficulty curve";
    const Target target = place->second;

    std::ostringstream seedLines;
    std::vector<int> moves, wonMoves;
    int won = 0;
    const int seeds = mode == D::MATCH3 ? SEEDS : ENDUR_SEEDS;
    for (int seed = 1; seed <= seeds; ++seed) {
        Played p = mode == D::MATCH3 ? play<kx::Match3, TileSeeker>(mode, zone, number, seed)
                                     : play<kx::Endur, kxtest::EndurLevel>(mode, zone, number, seed);
        const char* outcome = !p.out.ended ? "unfinished" : p.out.lost ? "lost" : "won";
        won += p.out.ended && !p.out.lost;
        moves.push_back(p.out.moves);
        if (p.out.ended && !p.out.lost) wonMoves.push_back(p.out.moves);
        seedLines << key << " seed " << seed << ": " << p.out.moves << " moves, " << p.out.frames << " frames, "
                  << outcome << '\n';
        if (mode == D::MATCH3) {
            EXPECT_TRUE(p.out.ended && !p.out.lost)
                << key << " seed " << seed << ": " << p.out.moves << " moves, " << p.tilesLeft << " tiles left";
        }
    }
    std::sort(moves.begin(), moves.end());
    // The moves it takes to win: an endurance board lost early says nothing of its length (its losses count
    // against the win rate). The lower middle of an even count, so that one long seed cannot pull it up.
    std::sort(wonMoves.begin(), wonMoves.end());
    const std::vector<int>& counted = mode == D::ENDUR ? wonMoves : moves;
    const int median = counted.empty() ? 0 : counted[(counted.size() - 1) / 2];
    if (mode == D::ENDUR) {
        EXPECT_GE(2 * won, seeds) << key << " is won by the bot on only " << won << " of " << seeds << " seeds";
    }
    EXPECT_TRUE(median >= target.low && median <= target.high)
        << key << ": the bot's median of " << median << " moves misses the band " << target.low << " to "
        << target.high << " around the target " << target.moves;
    std::filesystem::path folder = std::filesystem::path(KX_SCREENS_DIR).parent_path() / "playability";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / (std::string(modeName(mode)) + "-Level" + std::to_string(number) + ".txt"))
        << modeName(mode) << " level " << number << ": target " << target.moves << " (" << target.low << " to "
        << target.high << "), median " << median << ", min " << moves.front() << ", max " << moves.back()
        << ", won " << won << " of " << seeds << '\n'
        << seedLines.str();
}

// The nine boards of each zone; the tenth level is the zone's jigsaw.
std::vector<Board> boards() {
    std::vector<Board> all;
    for (D mode : {D::MATCH3, D::ENDUR})
        for (int z = 0; z < LevelDefinitions::ZONES; ++z)
            for (int k = 0; k < LevelDefinitions::LEVELS_PER_ZONE - 1; ++k)
                all.push_back({mode, z * LevelDefinitions::LEVELS_PER_ZONE + k});
    return all;
}

INSTANTIATE_TEST_SUITE_P(AllBoards, Playability, testing::ValuesIn(boards()), name);

}  // namespace
