#pragma once
// The presentation of a board's step: the effects, sounds, score popups and tutorial pages of what the rules
// worked out, in the order the rules met them.
#include <vector>

#include "kx/games/Board.h"

namespace kx {

class BoardHost;
class Effects;

/// Shows the step: the hits of its tiles, its clearing sound, the buttons it charged, then entry by entry its
/// effect from where it starts and its score popups.
void showStep(const Board& board, const StepOutcome& step, Effects& effects, BoardHost& host);
/// Shows the hits of tiles in their order.
void showTiles(const std::vector<StepOutcome::TileHit>& tiles, Effects& effects);
/// Shows score popups in their order.
void showPopups(const std::vector<StepOutcome::Popup>& popups, Effects& effects);
/// Announces the specials made, in order (the special sound, then the tutorial pages due), and forgets them.
void showMade(std::vector<SpecialMade>& made, BoardHost& host);

}  // namespace kx
