#pragma once
// The move between menu screens: the swap panels close over the leaving screen and open over the entering
// one, hiding the backdrop's top picture meanwhile.
#include "kx/data/enums/D.h"

namespace tavix {
class StateBasedGame;
}

namespace kx {

class MenuMove {
public:
    /// Requests `target` with a new SwapInTransition leaving and a new Swap0utTransition entering; their height
    /// is the screen's in full screen and 768 in a window.
    static void to(tavix::StateBasedGame& game, D target);
    /// The same move into `target`, recording `returnId` to be resumed rather than entered afterwards.
    static void pause(tavix::StateBasedGame& game, D returnId, D target);
};

}  // namespace kx
