#pragma once
// The puzzle mode: a fixed board inside a frame of wall pieces and a budget of moves. Every swap costs a move
// and stands; cleared cells become EMPTY walls for good and nothing refills; the cross passes through those
// walls. The level ends only once no tile is left: within the budget it is complete, beyond it a game over.
// A board that can no longer be cleared never ends; the player restarts it.
#include <memory>
#include <vector>

#include "kx/data/LevelDescriptor.h"
#include "kx/games/Board.h"
#include "kx/games/BoardHost.h"
#include "kx/games/Hud.h"
#include "kx/games/PlayDriver.h"
#include "kx/games/blocks/BlockPool.h"
#include "kx/utils/Random.h"
#include "org/brenlo/tavix/state/BasicGameState.h"

namespace kx {

class Puzzle : public tavix::BasicGameState, public PlayDriver {
public:
    using State = Board::State;

    /// The rules the puzzle gives the shared board.
    static BoardRules rules();
    /// What the puzzle gives the shared driver: no step banners. With no move hint and no tiles to break it
    /// never runs the driver's timers.
    static PlayPolicy playPolicy();

    /// host: sounds and tutorial pages (the game's when absent); random: the fly-in and fly-out picks and the
    /// sound of long cascades (one generator from the clock when absent); context: what the level is played
    /// with, handed on to the display and the host (the running game's when absent).
    explicit Puzzle(std::shared_ptr<BoardHost> host = nullptr, std::shared_ptr<Random> random = nullptr,
                    LevelContext context = LevelContext::running());
    ~Puzzle() override;

    D getID() const override { return D::PUZZLE; }
    void init(tavix::GameContainer&, tavix::StateBasedGame&) override {}
    void start(tavix::StateBasedGame&) override {}
    void exit(tavix::GameContainer&, tavix::StateBasedGame&) override {}
    /// Builds the level's board and starts flying it in, also while a message box is showing.
    void enter(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) override;
    void render(tavix::GameContainer& container, tavix::StateBasedGame& game, tavix::Graphics& g) override;
    void pause(D zone) override;
    void resume(D zone) override;
    void mousePressed(int button, int x, int y) override;
    void mouseDragged(int oldx, int oldy, int newx, int newy) override;

    /// Makes the board of the level data (13 rows of 20 kinds) from the cell factory: no starting runs
    /// removed, an underlay view under every playing cell, everything but the EMPTY cells to fly in; the
    /// level's numbers start over with the move budget.
    void loadPuzzle(std::shared_ptr<BlockPool> bp, const std::vector<std::vector<D>>& data, int moves);
    /// The phase step, then one step of every underlay view and every cell. The level is the one recorded
    /// when the board ends.
    void updateBoard(int delta, const LevelDescriptor& level);
    /// Queues the first puzzle's tutorial pages once the board stands and nothing has been scored.
    void checkTutorMessages(const LevelDescriptor& level);

    State phase() const { return board ? board->STATE : State::NULL_; }

    std::unique_ptr<Board> board;
    std::unique_ptr<Hud> hud;
    /// The board was cleared within the budget; every click is refused from then on.
    bool complete = false;
    /// The board was cleared beyond the budget.
    bool gameOver = false;
    /// The last settled board held no tile.
    bool cleared = false;
    /// Steps of the current move that cleared something.
    int chaincount = 0;

private:
    void phaseStep(const LevelDescriptor& level, int delta);
    bool tileLeft() const;

    std::shared_ptr<BoardHost> host;
};

}  // namespace kx
