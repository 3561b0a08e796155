#pragma once
// Plays the running endurance level as a player would, through the game driver's mouse: whenever the board
// is idle and no message box shows, it presses a charged colour button, or else the cell the board's hint
// points at. For GL tests only.
#include <memory>

#include "kx/data/Config.h"
#include "kx/data/Statistics.h"
#include "kx/games/endur/Endur.h"
#include "support/GameDriver.h"

namespace kxtest {

class EndurBot {
public:
    explicit EndurBot(GameDriver& game) : game(game) {}

    /// The endurance state of the game, or none.
    std::shared_ptr<kx::Endur> state() {
        return std::dynamic_pointer_cast<kx::Endur>(game.game().getState(kx::D::ENDUR));
    }

    /// One decision: a press when the board waits for one, else a frame. False once the level's result
    /// has been handed on.
    bool act() {
        if (kx::Statistics::getInstance().postRender_) return false;
        auto endur = state();
        kx::EndurBoard* board = endur ? endur->getBoard() : nullptr;
        if (!board || kx::Config::curMsg || !board->core.mounted || board->core.STATE != kx::Board::State::NULL_) {
            game.step();
            return true;
        }
        for (auto& [key, button] : board->buttons) {
            if (!button->enabled || button->mount_) continue;
            game.click(int(button->x) + 20, int(button->y) + 20);
            ++buttonsFired;
            return true;
        }
        auto hint = board->core.hB1;
        if (!hint || hint->mount_) {
            game.step();
            return true;
        }
        game.click(int(hint->mtX) + 25, int(hint->mtY) + 25);
        ++moves;
        return true;
    }

    /// Acts until the level ends or maxFrames have run; whether it ended.
    bool playToTheEnd(int maxFrames) {
        int start = game.frames();
        while (game.frames() - start < maxFrames)
            if (!act()) return true;
        return false;
    }

    GameDriver& game;
    int moves = 0;
    int buttonsFired = 0;
};

}  // namespace kxtest
