#pragma once
// The endurance state as the test bot sees it (see Bot.h): when the board waits, a move is a press on a
// charged colour button if there is one, else a press on the cell the board's hint names.
#include <vector>

#include "kx/data/Statistics.h"
#include "kx/games/endur/Endur.h"
#include "support/Bot.h"

namespace kxtest {

class EndurLevel : public Bot::Level {
public:
    explicit EndurLevel(kx::Endur& state) : state(state) {}

    bool idle() override {
        kx::EndurBoard* board = state.getBoard();
        return board && board->started && board->core.mounted && board->core.STATE == kx::Board::State::NULL_ &&
               !kx::Statistics::getInstance().postRender_;
    }
    std::vector<Bot::Point> move() override {
        kx::EndurBoard& board = *state.getBoard();
        for (auto& [key, button] : board.buttons) {
            if (!button->enabled || button->mount_) continue;
            ++buttonsFired;
            return {{int(button->x) + 20, int(button->y) + 20}};
        }
        auto hint = board.core.hB1;
        if (!hint || hint->mount_()) return {};
        return {{int(kx::Block::xOf(hint->pos)) + 25, int(kx::Block::yOf(hint->pos)) + 25}};
    }
    bool ended() override { return kx::Statistics::getInstance().postRender_; }
    bool lost() override { return state.getBoard() && state.getBoard()->gameOver; }

    /// Moves that were a button's lightning.
    int buttonsFired = 0;

private:
    kx::Endur& state;
};

}  // namespace kxtest
