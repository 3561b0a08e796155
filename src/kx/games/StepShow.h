#pragma once
// The presentation of a board's step: the effects, sounds and score popups of what the rules worked out, in
// the order of the step's record.
#include <vector>

#include "kx/games/Board.h"

namespace kx {

class Effects;

/// Shows the step entry by entry: its effect from where it starts, then its score popups.
void showStep(const Board& board, const StepOutcome& step, Effects& effects);
/// Shows score popups in their order.
void showPopups(const std::vector<StepOutcome::Popup>& popups, Effects& effects);

}  // namespace kx
