#pragma once
// The engine's one dependence on the game: game states, the zone and levels are keyed by the game's
// enumeration kx::D (the state machine, its states and the transitions' hooks take and return its values),
// and the state machine holds the game's level descriptor, whose zone is its ZONE. Engine files that need
// them include this header, never the game's own, so the dependence stays in one place.
#include "kx/data/LevelDescriptor.h"
#include "kx/data/enums/D.h"

namespace tavix {

/// A game state's identifier (also a zone or level), as the game enumerates them.
using GameStateId = kx::D;

}  // namespace tavix
