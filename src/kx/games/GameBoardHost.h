#pragma once
// The board's host in the running game: sounds at the option volume, the profile's tutorial pages, and the
// first match-three tutorial page that a click on the board closes. The heads-up display's special counter
// is handed in by the play state that owns it.
#include <functional>

#include "kx/games/BoardHost.h"

namespace kx {

class GameBoardHost : public BoardHost {
public:
    /// onSpecial: told of every cell gathered into a run or a special's area; may be empty.
    explicit GameBoardHost(std::function<void(const Block&)> onSpecial = {}) : onSpecial(std::move(onSpecial)) {}

    void playSound(const std::string& id) override;
    void updateSpecial(const Block& cell) override;
    void showTutor(D page) override;
    bool closeFirstTutorPage() override;

private:
    std::function<void(const Block&)> onSpecial;
};

}  // namespace kx
