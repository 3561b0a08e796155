#pragma once
// What a board asks of the play mode around it: sounds, the heads-up display's special counter, the
// profile's tutorial pages and the first tutorial page that a click on the board closes.
#include <string>

#include "kx/data/enums/D.h"

namespace kx {

class Block;

class BoardHost {
public:
    virtual ~BoardHost() = default;
    virtual void playSound(const std::string& id) = 0;
    /// A cell was gathered into a run or a special's area.
    virtual void updateSpecial(const Block& cell) = 0;
    /// Queues a tutorial page once per profile.
    virtual void showTutor(D page) = 0;
    /// When the current message box is the first match-three tutorial page, closes it and says so.
    virtual bool closeFirstTutorPage() = 0;
};

}  // namespace kx
