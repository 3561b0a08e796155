#pragma once
// What the endurance board asks of the play state around it, beyond the board core's host: the bonus offer
// of the heads-up display and the end of the level.
#include "kx/data/enums/D.h"
#include "kx/games/BoardHost.h"
#include "kx/games/PlayDriver.h"

namespace kx {

class EndurHost : public BoardHost, public BonusOffer {
public:
    /// The level is over: the result goes to the profile.
    virtual void levelEnded(bool gameOver) = 0;
    /// Endurance boards have no match-three tutorial page to close.
    bool closeFirstTutorPage() override { return false; }
};

}  // namespace kx
