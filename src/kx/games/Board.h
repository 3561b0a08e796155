#pragma once
// The board core shared by the board modes: the grid of 20 by 13 cells with positional neighbours, building a
// board from level data, selection and swap, runs, gravity and refill, the move hint, the specials and
// the points of a step. The modes differ only in the rules below and in the phases that drive the board.
#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "kx/data/enums/D.h"
#include "kx/games/BoardHost.h"
#include "kx/games/LevelContext.h"
#include "kx/games/blocks/Block.h"
#include "kx/games/blocks/BlockPool.h"
#include "kx/games/blocks/Sequence.h"
#include "kx/states/layout/ImageView.h"
#include "kx/utils/Random.h"
#include "org/brenlo/tavix/Animation.h"

namespace kx {

/// Where the board modes differ.
struct BoardRules {
    /// What a cleared cell becomes once the cells above it have fallen: RANDOM refills the board; EMPTY or
    /// USED leave a wall cell in its place.
    D clearedBecomes = D::RANDOM;
    /// A kind of wall cell that the cross's walk passes through; NULL for none.
    D crossPassesThrough = D::NULL_;
    /// How many random replacements in a row may share a kind: one more than this never does.
    std::size_t randomHistory = 2;
    /// Cells of this kind show no score popup (they still score).
    D noScorePopup = D::EMPTY;
    /// The random plain cell is never a cleared cell either.
    bool noSpecialSkipsCleared = false;
    /// The play mode whose lightning effect a lightning entry shows: MATCH3, ENDUR or PUZZLE.
    D mode = D::MATCH3;
    /// The match-three tutorial pages: the shapes queue theirs and a click on the board closes the first.
    bool matchTutorials = true;
    /// SOLVE and CLUSTER act when set off; without, they are only emptied like a special that does nothing.
    bool solveAndClusterAct = true;
    /// A swapped SHUFFLE or CLUSTER re-rolls both swapped cells instead of making shapes (a SHUFFLE also
    /// shuffles the board).
    bool swappedShuffleRerolls = true;
};

/// What one step of play yields: the tiles it hit, its clearing sound, the colour buttons it charged, then entry
/// by entry in the order of its record the points it adds and what the player is shown of it. The rules work it
/// out; showStep puts it on screen and plays it.
struct StepOutcome {
    /// A score popup at a cell's centre.
    struct Popup {
        const char* image;
        float x, y;
    };
    /// An underlay tile hit under a cleared cell: the cell's centre and the hits the tile's effect shows.
    struct TileHit {
        float x, y;
        int hits;
    };
    struct Entry {
        /// The record entry's code (Sequence::BOMB ...).
        int code = 0;
        std::vector<int> cells;
        /// Where the entry's effect starts: the centre of its first cell, a lightning's from the swapped cell;
        /// none when there is no such cell.
        std::optional<std::pair<float, float>> at;
        std::vector<Popup> popups;
    };
    std::vector<TileHit> tiles;
    /// The clearing sound of the cascade, "CHAIN" and this number; 0 for none.
    int chain = 0;
    /// The centres of the colour buttons the step charged full.
    std::vector<std::pair<float, float>> charged;
    std::vector<Entry> entries;
    int points = 0;
};

/// What a swap's shapes or swapped specials made: one special sound for each, then its tutorial pages.
struct SpecialMade {
    /// LIGHTNING, TORL or BOM; RANDOM for swapped cells re-rolled; NULL for a line of four whose swapped cells
    /// are not in a line of four themselves (the sound without a bomb).
    D kind = D::NULL_;
    /// The places of the new cells, in the order they were made.
    std::vector<int> cells;
    /// The tutorial pages it is due to queue, in order.
    std::vector<D> pages;
};

class Board {
public:
    /// The phases of the play states that drive a board.
    enum class State {
        NULL_, SHUFFLE, DROP, SWAP, RESWAP, FLICKER, REMOVE, ENDANIM, CHAIN, FLICKERBONUS, DOFLICKER, ENDED,
        MOUNT, SHOWHINT, SHOWTILES, TRANSFORM, SHUFFLETAB, SWAPS
    };

    static constexpr int gW = Block::GRID_W;
    static constexpr int gH = 13;
    static constexpr int size = 260;
    /// Frames the cleared cells of a step flash; a step with a lightning flashes longer, under its bolts.
    static constexpr int FLICKER_FRAMES = 12;
    static constexpr int LIGHTNING_FLICKER = 60;
    /// Every retry loop gives up after this many tries and says so in the log.
    static constexpr int MAX_TRIES = 10000;

    /// context: the statistics the points and tiles count into and the effects a step shows through; the
    /// running game's unless given.
    Board(BoardHost& host, std::shared_ptr<BlockPool> bp, std::shared_ptr<Random> random, BoardRules rules = {},
          LevelContext context = LevelContext::running());
    ~Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // Building.
    /// Makes the cells of the level data (260 kinds, row by row) with their neighbours; nothing else.
    void buildCells(const std::vector<D>& data);
    /// Re-rolls every cell that starts in a line or an L of three or more of one kind, pass after pass.
    void removeStartRuns();
    /// Builds the match-three board: cells, no starting runs, locks, a guaranteed move, then all invisible.
    void loadMatch3(const std::vector<D>& data, bool doubleTiled);
    void refreshNeighbours(int index);
    void SwapInMemory(int a, int b);
    /// Puts a new cell of the kind at index, growing in; random replacements in a row never share a kind
    /// longer than the rules allow (with a history of two, the windows 1-3, 3-5, ...).
    void ReplaceBlockInGrid(int index, D kind);

    // Runs.
    void Search(const Block& start, D direction, std::vector<int>& list);
    void findMatch(const Block& b);
    void findAllMatches();
    void add(int index);
    void addAll(const std::vector<int>& list);

    // Line and path queries; a missing cell or an index outside the grid counts as a wall.
    std::vector<int> findSameNodes(const Block& b, D direction, bool ignoreFound);
    std::vector<int> getAllUntilWallUDLR(const Block& b);
    std::shared_ptr<Block> getNeighbour(const std::shared_ptr<Block>& b, std::initializer_list<D> path) const;
    /// The bomb's reach around index, without index: up, right, down, left, then the corners up-left,
    /// up-right, down-right, down-left; walls and places off the grid left out.
    std::vector<int> areaAround(int index) const;
    /// The index of the first wall cell from index in the direction; an index outside the grid when the walk
    /// leaves it.
    int getNodeFromBlock(int index, D direction) const;

    // Gravity, each over one stretch of a column between two walls (given by index).
    void calculateEmptyTransitions(int bottomWall);
    void calculateNotEmptyTransitions(int topWall);
    void calculateMemory(int topWall);
    /// The three passes for every index of the removal set; the cells given a target go to drop.
    void gravity();
    /// Replaces every cleared cell by what the rules make of it: new tiles in random order, walls in index
    /// order.
    void refill();

    // Locks and tiles.
    /// Takes one chain off a locked cell; its lock view plays on to the next stage.
    void RemoveLock(Block& b);
    /// Hits the underlay tiles under the unlocked cells of the removal set and counts them broken; returns the
    /// hits in the order of the set, for showTiles.
    std::vector<StepOutcome::TileHit> setTiles(bool doubleTiled);

    // Points, hints, random cells.
    /// Adds points for every listed cell and shows their popups.
    void showScores(const std::vector<int>& list, int points);
    /// Samples the board for a move; hB1 and hB2 stay null when the samples miss.
    void getHint();
    /// getHint, then, when it missed, one full sweep with the same rules; false only when no move exists.
    bool findMove();
    std::shared_ptr<Block> findRandom(int tries);
    std::shared_ptr<Block> findRandomNoSpecial(int tries);

    // Input.
    void mousePressed(int button, int x, int y);
    void mouseDragged(int oldx, int oldy, int newx, int newy);
    void Notify(int index, bool silent);
    void releaseButtons();
    /// Queues the in-level tutorial pages of the level at the running score.
    void checkTutorMessages(D level, int score);

    // Specials.
    /// The evaluation of the player's swap of b1 and b2: exchanges them in the grid, runs the swapped
    /// specials, looks for runs through both and turns the shapes into specials. False when nothing is
    /// cleared, so the pair goes back (a swapped shuffle has set SHUFFLE by then). What it made waits in made.
    bool evaluateSwap();
    void runSpecial(const std::shared_ptr<Block>& s, const std::shared_ptr<Block>& partner);
    /// Turns the shapes through the swapped cells into specials (or re-rolls a swapped shuffle or cluster) and
    /// notes each in made; announces nothing itself.
    void findSpecials();
    /// Adds the points of every entry of the step and shows its effects: scoreSequence, then showStep.
    void showSequence();
    /// Adds the points of every entry of the step (the lightning's longer flicker too) to the record the step
    /// has begun (its tiles, its sound) and returns what the player is to be shown of it; shows nothing itself.
    StepOutcome scoreSequence(StepOutcome step = {});

    /// The cell at index, or none outside the grid.
    std::shared_ptr<Block> cell(int index) const;

    std::array<std::shared_ptr<Block>, size> grid{};
    std::shared_ptr<BlockPool> bp;
    BoardRules rules;
    State STATE = State::NULL_;
    std::shared_ptr<Block> b1;
    std::shared_ptr<Block> b2;
    std::shared_ptr<Block> hB1;
    std::shared_ptr<Block> hB2;
    Sequence seq;
    std::vector<int> sL;
    std::vector<int> drop;
    /// The underlay tiles, one per playing cell in index order.
    std::vector<std::shared_ptr<ImageView>> back;
    /// One view per cell locked when the board was built.
    std::vector<std::shared_ptr<ImageView>> locks;
    /// Cells and views still to fly in or out.
    using Mountable = std::variant<std::shared_ptr<Block>, std::shared_ptr<ImageView>>;
    std::vector<Mountable> mount;
    /// The lock animation; each lock view takes its own copy. Boards without a display leave it empty.
    std::shared_ptr<tavix::Animation> locksAnimation;
    std::vector<int> found;
    /// The specials made since they were last announced (showMade), in order.
    std::vector<SpecialMade> made;
    std::vector<std::shared_ptr<Block>> rnd;
    /// The kind struck by the last lightning.
    D ltp = D::NULL_;
    int solvecount = 0;
    int flickerBounds = FLICKER_FRAMES;
    /// The board has finished flying in.
    bool mounted = false;
    /// The zone whose banners the board shows.
    D zone = D::ZONE0;

private:
    /// Adds points for every listed cell, duplicates included, and notes the popups of those that show one.
    void scoreCells(const std::vector<int>& list, int points, std::vector<StepOutcome::Popup>& popups);
    bool hintAt(const std::shared_ptr<Block>& c);
    std::shared_ptr<Block> firstOfPaths(const std::shared_ptr<Block>& c,
                                        std::initializer_list<std::initializer_list<D>> paths) const;
    void setNeighbours(Block& b, int index) const;
    bool isWall(int index) const;
    std::shared_ptr<Block> newCell(D kind, int index);
    void tilePicture(Block& b) const;
    void guaranteeMove();

    BoardHost& host;
    LevelContext context;
    std::shared_ptr<Random> random;
};

}  // namespace kx
