#pragma once
// The board's host in the running game: sounds at the option volume, the profile's tutorial pages, and the
// first match-three tutorial page that a click on the board closes. The heads-up display's special counter
// is handed in by the play state that owns it.
#include <functional>

#include "kx/games/BoardHost.h"
#include "kx/games/LevelContext.h"

namespace kx {

class GameBoardHost : public BoardHost {
public:
    /// onSpecial: told of every cell gathered into a run or a special's area; may be empty. context: the
    /// profiles the tutorial pages go to; the running game's unless given.
    explicit GameBoardHost(std::function<void(const Block&)> onSpecial = {},
                           LevelContext context = LevelContext::running())
        : onSpecial(std::move(onSpecial)), context(context) {}

    void playSound(const std::string& id) override;
    void updateSpecial(const Block& cell) override;
    void showTutor(D page) override;
    bool closeFirstTutorPage() override;

private:
    std::function<void(const Block&)> onSpecial;
    LevelContext context;
};

}  // namespace kx
