#include "support/Bot.h"

#include <set>

#include "kx/data/Config.h"
#include "kx/data/Statistics.h"
#include "kx/states/messages/MessageBox.h"
#include "kx/states/layout/TextButton.h"
#include "support/GameDriver.h"

namespace kxtest {

namespace {

// Every box of the game has one text button 300 by 50.
bool boxButton(Bot::Point& at) {
    auto box = std::dynamic_pointer_cast<kx::MessageBox>(kx::Config::curMsg);
    if (!box || !box->getButton()) return false;
    at = {box->getButton()->getX() + 150, box->getButton()->getY() + 25};
    return true;
}

}  // namespace

Bot::Outcome Bot::play(Level& level, const Hands& hands, int maxFrames) {
    Outcome out;
    int sinceBoxClick = 1000;
    // A click counts as one frame, whatever it runs.
    while (out.frames < maxFrames) {
        if (level.ended()) {
            out.ended = true;
            out.lost = level.lost();
            break;
        }
        if (kx::Config::curMsg) {
            Point at{};
            if (++sinceBoxClick >= 30 && boxButton(at)) {
                hands.click(at.x, at.y);
                sinceBoxClick = 0;
                out.boxes++;
                out.frames++;
            }
            hands.frame();
            out.frames++;
            continue;
        }
        sinceBoxClick = 1000;
        if (level.idle()) {
            std::vector<Point> points = level.move();
            for (const Point& p : points) {
                hands.click(p.x, p.y);
                out.frames++;
            }
            if (!points.empty()) out.moves++;
        }
        hands.frame();
        out.frames++;
    }
    return out;
}

Bot::Hands Bot::hands(GameDriver& driver) {
    return {[&driver] { driver.step(); },
            [&driver](int x, int y) {
                driver.click(x, y);
                driver.step();
            }};
}

bool Match3Level::idle() {
    kx::Board* board = state.board();
    return board && state.started && board->mounted && board->STATE == kx::Board::State::NULL_ &&
           !kx::Statistics::getInstance().postRender_;
}

namespace {

// The cells of the runs a swap of a and b would make, with plain colours only; empty when it makes none.
std::vector<int> runsOfSwap(const kx::Board& board, int a, int b) {
    std::vector<kx::D> kinds;
    for (int i = 0; i < kx::Board::size; ++i) {
        auto c = board.cell(i);
        kinds.push_back(c && !c->wall && !c->special && !c->empty ? c->type : kx::D::NULL_);
    }
    std::swap(kinds[std::size_t(a)], kinds[std::size_t(b)]);
    std::vector<int> cells;
    for (int at : {a, b}) {
        const kx::D kind = kinds[std::size_t(at)];
        if (kind == kx::D::NULL_) continue;
        for (int step : {1, 20}) {
            std::vector<int> line{at};
            for (int dir : {-step, step}) {
                for (int n = at + dir; n >= 0 && n < kx::Board::size && kinds[std::size_t(n)] == kind; n += dir) {
                    // A row ends at its edge.
                    if (step == 1 && n / 20 != at / 20) break;
                    line.push_back(n);
                }
            }
            if (line.size() >= 3) cells.insert(cells.end(), line.begin(), line.end());
        }
    }
    return cells;
}

}  // namespace

std::vector<Bot::Point> Match3Level::move() {
    kx::Board& board = *state.board();
    auto centre = [](int index) {
        return Bot::Point{int(kx::Block::xOf(index)) + 25, int(kx::Block::yOf(index)) + 25};
    };
    // Like a player who wants the level done: the swap whose runs break the most tiles still whole.
    std::set<int> whole;
    for (const auto& v : board.back)
        if (v->idx != kx::Tiles::WALL_BG0) whole.insert(v->pos);
    int best = 0, bestA = -1, bestB = -1;
    for (int a = 0; a < kx::Board::size; ++a) {
        auto c = board.cell(a);
        if (!c || c->wall || c->chained || c->special) continue;
        for (int b : {a + 1, a + 20}) {
            auto d = board.cell(b);
            if (!d || d->wall || d->chained || d->special || d->type == c->type || (b == a + 1 && b % 20 == 0)) continue;
            // A whole tile under a free cell breaks now; a lock comes off first.
            int hits = 0;
            for (int i : runsOfSwap(board, a, b)) {
                auto cell = board.cell(i);
                if (cell && cell->chained) hits += 1;
                else if (whole.count(i)) hits += 2;
            }
            if (hits > best) {
                best = hits;
                bestA = a;
                bestB = b;
            }
        }
    }
    if (best > 0) return {centre(bestA), centre(bestB)};
    // Otherwise whatever the board offers.
    if (!board.findMove() || !board.hB2) return {};
    return {centre(board.hB1->pos), centre(board.hB2->pos)};
}

bool Match3Level::ended() { return kx::Statistics::getInstance().postRender_; }

}  // namespace kxtest
