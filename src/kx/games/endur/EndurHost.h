#pragma once
// What the endurance board asks of the play state around it, beyond the board core's host: the bonus offer
// of the heads-up display and the end of the level.
#include "kx/data/enums/D.h"
#include "kx/games/BoardHost.h"

namespace kx {

class EndurHost : public BoardHost {
public:
    /// The bonus offer has been earned and waits to be placed.
    virtual bool freeBonus() = 0;
    /// The two cells of the offer, lit or not.
    virtual void flashBonus(bool on) = 0;
    /// The kind of special the offer places; NULL when there is none.
    virtual D bonusKind() = 0;
    /// The offer has been placed (or used up): its cell's effects go and a new offer is made.
    virtual void bonusPlaced() = 0;
    /// The level is over: the result goes to the profile.
    virtual void levelEnded(bool gameOver) = 0;
    /// Endurance boards have no match-three tutorial page to close.
    bool closeFirstTutorPage() override { return false; }
};

}  // namespace kx
