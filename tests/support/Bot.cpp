#include "support/Bot.h"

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

std::vector<Bot::Point> Match3Level::move() {
    kx::Board& board = *state.board();
    if (!board.findMove() || !board.hB2) return {};
    auto centre = [](const kx::Block& b) {
        return Bot::Point{int(kx::Block::xOf(b.pos)) + 25, int(kx::Block::yOf(b.pos)) + 25};
    };
    return {centre(*board.hB1), centre(*board.hB2)};
}

bool Match3Level::ended() { return kx::Statistics::getInstance().postRender_; }

}  // namespace kxtest
