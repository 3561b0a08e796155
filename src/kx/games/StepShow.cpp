/*
 * Turns a StepOutcome into calls on Effects and BoardHost. The tile hits come first, then the
 * clearing sound and the charged buttons, then each entry's effect followed by its score popups.
 * showMade is separate: it announces specials made and empties the list it is given.
 */
#include "kx/games/StepShow.h"

#include <string>

#include "kx/games/BoardHost.h"
#include "kx/games/effects/Effects.h"

namespace kx {

void showPopups(const std::vector<StepOutcome::Popup>& popups, Effects& effects) {
    for (const auto& p : popups) effects.Score(p.image, p.x, p.y);
}

void showTiles(const std::vector<StepOutcome::TileHit>& tiles, Effects& effects) {
    for (const auto& t : tiles) effects.Block(t.x, t.y, t.hits);
}

void showMade(std::vector<SpecialMade>& made, BoardHost& host) {
    for (const auto& m : made) {
        host.playSound("SPECIAL");
        for (D page : m.pages) host.showTutor(page);
    }
    // Cleared so that a later call does not announce the same specials twice.
    made.clear();
}

void showStep(const Board& board, const StepOutcome& step, Effects& effects, BoardHost& host) {
    showTiles(step.tiles, effects);
    // A chain of 0 plays nothing; a chain of 3 plays "CHAIN3".
    if (step.chain > 0) host.playSound("CHAIN" + std::to_string(step.chain));
    for (const auto& [x, y] : step.charged) effects.Button(x, y, 1);
    for (const auto& e : step.entries) {
        const auto& L = e.cells;
        switch (e.code) {
        case Sequence::BOMB:
            // Without a start point no effect is shown, but the entry's popups still are, since
            // only the switch is left.
            if (e.at) effects.Bomb(e.at->first, e.at->second);
            break;
        case Sequence::LIGHTNING:
            if (!e.at) break;
            // ENDUR and PUZZLE have their own lightning; every other mode takes the match-3 one.
            if (board.rules.mode == D::ENDUR)
                effects.LightningEndur(board.ltp, e.at->first, e.at->second, board.grid, L);
            else if (board.rules.mode == D::PUZZLE)
                effects.LightningPuzzle(board.ltp, e.at->first, e.at->second, board.grid, L);
            else
                effects.LightningMatch3(board.ltp, e.at->first, e.at->second, board.grid, L);
            break;
        case Sequence::TORL:
            if (e.at) effects.Torl(e.at->first, e.at->second);
            break;
        case Sequence::SHUFFLE:
            effects.Shuffle();
            break;
        case Sequence::SOLVE:
            effects.Message(board.zone, "txt_solving.png", Effects::BANNER_X, Effects::BANNER_Y);
            effects.Solve();
            break;
        case Sequence::CLUSTER:
            effects.Cluster(board.grid, L);
            break;
        default:
            break;
        }
        showPopups(e.popups, effects);
    }
}

}  // namespace kx
