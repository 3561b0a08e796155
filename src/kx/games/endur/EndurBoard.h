#pragma once
// The endurance board and the phases that drive it. A click clears the connected group of its colour (two or
// more tiles); the tiles above fall and the places left at the top become used cells, dead walls; nothing
// refills. Every cleared tile breaks its underlay tile and charges its colour's button; a charged button
// clears every tile of its colour. With no group left the used cells turn into tiles and everything else
// freezes until a neighbour is cleared; with no used cell left the game is over. The grid, gravity, tiles,
// points and random cells are the shared board core's, under the endurance rules.
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "kx/data/LevelDescriptor.h"
#include "kx/games/Board.h"
#include "kx/games/PlayDriver.h"
#include "kx/games/endur/EndurHost.h"
#include "kx/games/endur/buttons/ButtonPool.h"

namespace kx {

class EndurBoard : public PlayDriver {
public:
    using State = Board::State;
    using Mountable =
        std::variant<std::shared_ptr<Block>, std::shared_ptr<ImageView>, std::shared_ptr<endur::Button>>;

    /// The core's rules on an endurance board.
    static BoardRules rules();
    /// What the endurance play gives the shared driver: both timers, a banner from a group of 15, 25 and 45.
    static PlayPolicy playPolicy();
    /// Why a level cannot be played as an endurance board (a playable cell under the colour buttons, a
    /// lightning on the board or among its specials, a playable index 0, a colour without a button); empty
    /// when it can.
    static std::string refusal(const LevelDescriptor& level);

    /// context: what the level is played with; the running game's unless given.
    EndurBoard(EndurHost& host, std::shared_ptr<BlockPool> bp, std::shared_ptr<endur::ButtonPool> btp,
               std::shared_ptr<Random> random, D zone, LevelContext context = LevelContext::running());

    // Building and starting.
    /// The buttons, the cells with a guaranteed move, the underlay tiles, all waiting to fly in; the level's
    /// numbers start.
    void loadEndur(const std::vector<D>& data, const std::vector<D>& colours, bool doubleTiled);
    /// loadEndur, the go banner, and the fly-in; false, with a log line, for a level that breaks the
    /// endurance rules (nothing is built then).
    bool start(const LevelDescriptor& level);

    // The rules.
    void mousePressed(int button, int x, int y);
    /// Starts a move: a board cell (onBoard, key its index) or a colour button (key its colour's idx).
    void Notify(int key, bool onBoard);
    void findMatches(const Block& b);
    void searchAllDirections(Block& b);
    /// The first cell in index order with an enabled neighbour of its colour, or none.
    void getHint();
    void runSpecial(const std::shared_ptr<Block>& b);
    bool findAllSameType(std::vector<int>& list, D kind);
    /// Re-rolls a clicked shuffle, swaps or cluster cell and notes it in the core's made.
    void findSpecials();
    /// One charge on the colour's button; a button charged full is noted in the step for its burst.
    void parseBlock(int colourIdx, StepOutcome& step);
    void releaseButtons();
    void checkTutorMessages(D level, int score);

    // The phases and timers.
    /// One frame: the phase's step, the hint and tile timers, then the tiles, cells and buttons.
    void update(int delta);
    /// The phase's step; delta is the frame's time, which the fly-out's wait for its banner counts.
    void step(int delta = 0);
    /// The tiles, the cells, and each button over its shadow; slots still empty are skipped.
    void render(const std::shared_ptr<tavix::Image>& shadow);

    std::shared_ptr<Block> cell(int index) const { return core.cell(index); }

    Board core;
    EndurHost& host;
    std::shared_ptr<endur::ButtonPool> btp;
    /// The colour buttons by their colour's idx.
    std::map<int, std::shared_ptr<endur::Button>> buttons;
    /// The button whose lightning is the move under way.
    std::shared_ptr<endur::Button> bt1;
    std::vector<Mountable> mount;
    std::vector<int> shuffle;
    std::vector<int> shuffletab;
    int swapscount = 0;
    float breakCount = 30.0f;
    bool doubleTiled = false;
    bool started = false;
    /// The level broke the board's rules; it is not tried again.
    bool refused = false;
    bool shuffled = false;
    bool shuffledtab = false;
    bool gameOver = false;

private:
    void phaseSwap();
    void phaseChain();
    void phaseFlicker();
    void phaseDoFlicker();
    void phaseDrop();
    void phaseTransform();
    void phaseShuffleTab();
    void phaseShuffle();
    void phaseSwaps();
};

}  // namespace kx
