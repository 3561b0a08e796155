#pragma once
// The match-three play state: drives the board through its phases (the player's swap, runs and specials,
// flashing, clearing, falling and refilling, cascades with their bonuses, a board without moves, the shuffle,
// the bonus special), runs the move hint and the tile wave, flies the board in at the start and out when every
// tile is broken, and hands the result to the statistics. The heads-up display is made on every entry and
// starts the level once no message box is showing.
#include <functional>
#include <memory>
#include <vector>

#include "kx/games/Board.h"
#include "kx/games/BoardHost.h"
#include "kx/games/Hud.h"
#include "kx/games/PlayDriver.h"
#include "kx/utils/Random.h"
#include "org/brenlo/tavix/state/BasicGameState.h"

namespace kx {

class Match3 : public tavix::BasicGameState, public PlayDriver {
public:
    using State = Board::State;

    /// What the match-three play gives the shared driver: both timers, a banner at the fourth, eighth and
    /// twelfth step of a move.
    static PlayPolicy playPolicy();

    /// random: the fly-in and fly-out order, the five-cell removal, the cascade sounds and the board's draws;
    /// none takes one from the clock. host: where the board's sounds and tutorial pages go; none means the
    /// running game's, with every gathered cell counted by the display's bonus offer. context: what the level
    /// is played with, handed on to the display and the host; the running game's unless given.
    explicit Match3(std::shared_ptr<Random> random = nullptr, std::shared_ptr<BoardHost> host = nullptr,
                    LevelContext context = LevelContext::running());

    D getID() const override { return D::MATCH3; }
    /// A new display and bonus offer, the level's sins, every counter and list reset, an empty board, the
    /// zone's effects.
    void enter(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void mouseDragged(int oldx, int oldy, int newx, int newy) override;
    void mousePressed(int button, int x, int y) override;
    void exit(tavix::GameContainer&, tavix::StateBasedGame&) override {}
    void init(tavix::GameContainer&, tavix::StateBasedGame&) override {}
    void pause(D zone) override;
    void render(tavix::GameContainer& container, tavix::StateBasedGame& game, tavix::Graphics& g) override;
    void resume(D zone) override;
    /// Builds the level's board once per entry, queues its opening conversation and starts the fly-in.
    void start(tavix::StateBasedGame& game) override;
    void update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) override;

    /// The board of the current entry; none before the first.
    Board* board() { return board_.get(); }
    Hud* hud() { return hud_.get(); }
    State phase() const { return board_ ? board_->STATE : State::NULL_; }

    std::vector<int> shuffle;
    int chaincount = 0;
    bool started = false;
    bool removing = false;
    bool shuffled = false;

private:
    void step(tavix::StateBasedGame& game, int delta);
    void stepSwap();
    void stepReswap();
    void stepChain(tavix::StateBasedGame& game);
    void stepFlicker(tavix::StateBasedGame& game);
    void stepDoFlicker();
    void stepDrop();
    void stepRemove();
    void stepShuffle();
    void settle(tavix::StateBasedGame& game);
    void removeFive();
    /// The cell still stands on the board at its index.
    bool onBoard(const std::shared_ptr<Block>& b) const;

    std::shared_ptr<BoardHost> host;
    std::unique_ptr<Hud> hud_;
    std::unique_ptr<Board> board_;
};

}  // namespace kx
