/*
 * Runs a match-three board: a fixed grid of shared cells, stored row by row gW wide, where each
 * slot's index and its cell's pos must agree. loadMatch3 builds the grid, clears starting runs,
 * chains locked cells, makes sure a move exists, then builds the underlay and lock views. Presses
 * and drags go through Notify, which picks two neighbouring cells and enters SWAP. evaluateSwap
 * swaps them in memory, collects cleared indexes in sL through findMatch and runSpecial, records
 * entries in seq, and lets findSpecials turn shapes into special cells. gravity and refill then
 * move and replace the cleared cells, and scoreSequence turns seq into points and popups.
 */
#include "kx/games/Board.h"

#include <algorithm>

#include "kx/data/Config.h"
#include "kx/data/Statistics.h"
#include "kx/games/StepShow.h"
#include "kx/games/effects/Effects.h"
#include "org/brenlo/tavix/util/Log.h"

namespace kx {

namespace {

// The neighbour index in a direction, positional like the cells' slots: -1 outside the grid.
int step(int index, D direction) {
    // Only the linear range is checked, so LEFT and RIGHT cross row ends: with gW 8, step(8, LEFT)
    // is 7, the last cell of row 0.
    int n = -1;
    if (direction == D::UP) n = index - Board::gW;
    else if (direction == D::RIGHT) n = index + 1;
    else if (direction == D::DOWN) n = index + Board::gW;
    else if (direction == D::LEFT) n = index - 1;
    return n >= 0 && n < Board::size ? n : -1;
}

// Kinds match when their bit masks share any bit, so a kind with several bits set matches each
// kind it overlaps.
bool sameBits(const Block& a, const Block& b) { return (a.type.idx & b.type.idx) != 0; }

// The direction order used by removeStartRuns, getAllUntilWallUDLR and runSpecial's line search.
const D LRUD[] = {D::LEFT, D::RIGHT, D::UP, D::DOWN};

}  // namespace

// With no generator given, Random::fromClock supplies one.
Board::Board(BoardHost& host, std::shared_ptr<BlockPool> bp, std::shared_ptr<Random> random, BoardRules rules,
             LevelContext context)
    : bp(std::move(bp)), rules(rules), host(host), context(context),
      random(random ? std::move(random) : Random::fromClock()) {}

Board::~Board() = default;

// Returns null outside 0..size-1; isWall treats that as a wall.
std::shared_ptr<Block> Board::cell(int index) const {
    if (index < 0 || index >= size) return nullptr;
    return grid[std::size_t(index)];
}

// Off-grid counts as wall, so every column or row walk stops at the grid's edge just as at a wall.
bool Board::isWall(int index) const {
    auto c = cell(index);
    return !c || c->wall;
}

void Board::setNeighbours(Block& b, int index) const {
    // All four slots are reset to -1 first, so any slot initNeighbour leaves unset reads as no
    // neighbour.
    b.neighbours = {-1, -1, -1, -1};
    b.initNeighbour(D::UP, index - gW, size);
    b.initNeighbour(D::RIGHT, index + 1, size);
    b.initNeighbour(D::DOWN, index + gW, size);
    b.initNeighbour(D::LEFT, index - 1, size);
}

std::shared_ptr<Block> Board::newCell(D kind, int index) {
    // Places the pool's cell at row index / gW and column index % gW; for example, index 19 with
    // gW 8 is row 2, column 3.
    auto b = bp->get(kind, index, index / gW, index % gW);
    if (!b) {
        tavix::Log::warn("no cell of kind " + kind.name() + " for index " + std::to_string(index) +
                         "; the cell there stays");
        // A null return tells each caller to keep the cell already at that index.
        return nullptr;
    }
    setNeighbours(*b, index);
    return b;
}

void Board::tilePicture(Block& b) const {
    // The picture comes from the cell's idx; an idx outside the 17 tile pictures leaves its image
    // as it was.
    if (b.idx >= 0 && b.idx < int(bp->tiles->tileArr.size())) b.setImage(bp->tiles->tileArr[std::size_t(b.idx)]);
}

// ---- building ----

void Board::buildCells(const std::vector<D>& data) {
    for (int i = 0; i < size; ++i) {
        // Indexes past the end of the data get EMPTY cells, so short data still fills the whole
        // grid.
        D kind = i < int(data.size()) ? data[std::size_t(i)] : D::EMPTY;
        auto b = newCell(kind, i);
        // An unknown kind in the data leaves a non-playing cell rather than a hole.
        if (!b) b = newCell(D::EMPTY, i);
        grid[std::size_t(i)] = b;
    }
}

void Board::removeStartRuns() {
    // Each pass re-rolls every cell of a run of three or more, and passes repeat until one
    // replaces nothing or MAX_TRIES passes have run.
    for (int pass = 0;; ++pass) {
        if (pass == MAX_TRIES) {
            tavix::Log::warn("starting runs still on the board after " + std::to_string(MAX_TRIES) + " passes");
            return;
        }
        bool replaced = false;
        for (int i = size - 1; i >= 1; --i) {
            auto b = cell(i);
            if (!b || b->wall) continue;
            std::vector<int> set{i};
            // set holds the cell plus the like cells in all four directions together, so one like
            // cell to the left and one above already make three and are re-rolled.
            for (D d : LRUD) Search(*b, d, set);
            if (set.size() < 3) continue;
            for (int j : set) {
                if (auto fresh = newCell(D::RANDOM, j)) {
                    grid[std::size_t(j)] = fresh;
                    replaced = true;
                }
            }
        }
        // Fresh random cells can form new runs, which is why another pass follows any replacement.
        if (!replaced) return;
    }
}

void Board::guaranteeMove() {
    // Each failed check re-rolls one random open, unchained, non-special cell; after MAX_TRIES
    // misses the board is left as it is.
    for (int tries = 0; !findMove(); ++tries) {
        if (tries == MAX_TRIES) {
            tavix::Log::warn("no move on the board after " + std::to_string(MAX_TRIES) + " re-rolled cells");
            return;
        }
        auto c = cell(random->nextInt(size - 1));
        if (c && !c->wall && !c->chained && !c->special) ReplaceBlockInGrid(c->pos, D::RANDOM);
    }
}

void Board::loadMatch3(const std::vector<D>& data, bool doubleTiled) {
    buildCells(data);
    removeStartRuns();
    // Chains are added only after runs are cleared, because a re-rolled cell is a fresh object and
    // would lose them; guaranteeMove then skips chained cells.
    for (int i = 0; i < size && i < int(data.size()); ++i)
        if (data[std::size_t(i)] == D::LOCKS) grid[std::size_t(i)]->addChains(2);
    guaranteeMove();
    back.clear();
    locks.clear();
    mount.clear();
    // Each non-wall cell gets an underlay view showing WALL_BG2; setTiles steps these pictures
    // down as cells are cleared.
    const auto& underlay = bp->tiles->zoneArr[Tiles::WALL_BG2];
    for (int i = 0; i < size; ++i) {
        const Block& b = *grid[std::size_t(i)];
        if (!b.wall) {
            auto view = std::make_shared<ImageView>(underlay, i, Tiles::WALL_BG2, b.x, b.y);
            // Every view and cell starts at scale 0.
            view->scale = 0.0f;
            back.push_back(view);
            mount.push_back(view);
        }
        if (b.chained) {
            auto view = locksAnimation
                            ? std::make_shared<ImageView>(locksAnimation->copy(), i, Tiles::LOCKS, b.x, b.y)
                            : std::make_shared<ImageView>(std::shared_ptr<tavix::Image>(), i, Tiles::LOCKS, b.x, b.y);
            view->scale = 0.0f;
            locks.push_back(view);
            mount.push_back(view);
        }
    }
    for (auto& b : grid) b->Release();
    for (auto& b : grid) {
        // EMPTY cells are never mounted.
        if (b->type != D::EMPTY) mount.push_back(b);
        b->scale = 0.0f;
    }
    Statistics& stats = context.statistics();
    stats.reset();
    stats.startWatch();
    int tiles = int(back.size());
    // One underlay per open cell, doubled when each needs two hits: 30 open cells with doubleTiled
    // gives 60.
    stats.initTilesLeft(doubleTiled ? tiles * 2 : tiles);
}

void Board::refreshNeighbours(int index) {
    auto b = cell(index);
    if (!b) return;
    // After a slot changes hands, this rewrites the cell's own slots and points each adjacent
    // cell's opposite slot back at index.
    setNeighbours(*b, index);
    if (auto up = cell(step(index, D::UP))) up->neighbours[std::size_t(D::DOWN.idx)] = index;
    if (auto down = cell(step(index, D::DOWN))) down->neighbours[std::size_t(D::UP.idx)] = index;
    if (auto right = cell(step(index, D::RIGHT))) right->neighbours[std::size_t(D::LEFT.idx)] = index;
    if (auto left = cell(step(index, D::LEFT))) left->neighbours[std::size_t(D::RIGHT.idx)] = index;
}

void Board::SwapInMemory(int a, int b) {
    // Nothing happens if either index is off the grid.
    if (!cell(a) || !cell(b)) return;
    std::swap(grid[std::size_t(a)], grid[std::size_t(b)]);
    // pos is rewritten so slot order and pos stay equal.
    grid[std::size_t(a)]->pos = a;
    grid[std::size_t(b)]->pos = b;
    refreshNeighbours(b);
    refreshNeighbours(a);
}

void Board::ReplaceBlockInGrid(int index, D kind) {
    if (index < 0 || index >= size) return;
    auto b = newCell(kind, index);
    if (!b) return;
    // rnd holds recent random replacements. Once it holds rules.randomHistory cells, a new cell
    // matching all of them is redrawn, up to MAX_TRIES times, and rnd restarts with the kept cell.
    // For example, with randomHistory 2 after two BLUE cells, a third BLUE is redrawn.
    if (kind == D::RANDOM) {
        if (rnd.size() >= rules.randomHistory) {
            auto allSame = [&] {
                return std::all_of(rnd.begin(), rnd.end(), [&](const auto& r) { return r->type == b->type; });
            };
            for (int tries = 0; allSame(); ++tries) {
                if (tries == MAX_TRIES) {
                    static const char* const nth[] = {"second", "third", "fourth", "fifth", "sixth"};
                    // randomHistory 2 gives slot 1, "third"; the value is clamped to 1..5, so the
                    // table is never read past its end.
                    std::size_t n = std::min(std::max<std::size_t>(rules.randomHistory, 1), std::size(nth)) - 1;
                    tavix::Log::warn(std::string("a ") + nth[n] +
                                     " cell of one kind in a row of random replacements at " + std::to_string(index));
                    break;
                }
                auto again = newCell(kind, index);
                if (!again) break;
                b = again;
            }
            rnd.clear();
        }
        rnd.push_back(b);
    }
    b->mount();
    grid[std::size_t(index)] = b;
}

// ---- runs ----

void Board::Search(const Block& start, D direction, std::vector<int>& list) {
    // Appends each following cell in direction that shares a bit with the one before it. The walk
    // stops at the edge, a wall or a found cell; start itself is not added.
    const Block* current = &start;
    for (int n = step(start.pos, direction); n >= 0; n = step(n, direction)) {
        auto next = cell(n);
        if (!next || next->found || next->wall || current->wall || !sameBits(*current, *next)) return;
        list.push_back(n);
        current = next.get();
    }
}

void Board::findMatch(const Block& b) {
    // Per axis, like cells are gathered on both sides of b; two or more make a run of three or
    // more. Two to the left and one to the right give the line [b, L1, L2, R1].
    const D axes[2][2] = {{D::LEFT, D::RIGHT}, {D::UP, D::DOWN}};
    for (const auto& axis : axes) {
        std::vector<int> line;
        for (D d : axis) {
            auto n = cell(step(b.pos, d));
            if (n && !n->found && !n->wall && !b.wall && sameBits(b, *n)) {
                line.push_back(n->pos);
                Search(*n, d, line);
            }
        }
        if (line.size() < 2) continue;
        line.insert(line.begin(), b.pos);
        // The run goes into sL with b first and into seq as a match, and the host sees each cell.
        addAll(line);
        seq.addMatch(line);
        for (int i : line)
            if (auto c = cell(i)) host.updateSpecial(*c);
    }
}

void Board::findAllMatches() {
    // The walk runs from the last index down to 1.
    for (int i = size - 1; i >= 1; --i)
        if (auto b = cell(i)) findMatch(*b);
}

void Board::add(int index) {
    // A duplicate index is ignored; a new one is appended and its cell is marked found and no
    // longer special.
    if (std::find(sL.begin(), sL.end(), index) != sL.end()) return;
    sL.push_back(index);
    if (auto c = cell(index)) {
        c->found = true;
        c->special = false;
    }
}

void Board::addAll(const std::vector<int>& list) {
    // Keeps each index's first place: the special shapes and the chain reaction visit the set in order.
    for (int i : list) add(i);
    for (int i : list)
        if (auto c = cell(i)) {
            c->found = true;
            c->special = false;
        }
}

// ---- queries ----

std::vector<int> Board::findSameNodes(const Block& b, D direction, bool ignoreFound) {
    // Counts cells of exactly b's type straight out from b, stopping at the edge, a wall or
    // another type. With ignoreFound, found cells still count; the result is also left in the
    // member found.
    found.clear();
    for (int n = step(b.pos, direction); n >= 0; n = step(n, direction)) {
        auto c = cell(n);
        if (!c || c->wall || c->type != b.type || (!ignoreFound && c->found)) break;
        found.push_back(n);
    }
    return found;
}

std::vector<int> Board::getAllUntilWallUDLR(const Block& b) {
    // Collects the four lines out from b. A wall stops a line unless its type is
    // rules.crossPassesThrough; executed cells are skipped but do not stop it.
    found.clear();
    for (D d : LRUD) {
        for (int n = step(b.pos, d); n >= 0; n = step(n, d)) {
            auto c = cell(n);
            if (!c || (c->wall && c->type != rules.crossPassesThrough)) break;
            if (!c->executed) found.push_back(n);
        }
    }
    return found;
}

std::shared_ptr<Block> Board::getNeighbour(const std::shared_ptr<Block>& b, std::initializer_list<D> path) const {
    // Follows path one step at a time. A null start, or any step onto the edge, a wall or a
    // chained cell, gives null.
    std::shared_ptr<Block> c = b;
    for (D d : path) {
        if (!c) return nullptr;
        c = cell(step(c->pos, d));
        if (!c || c->wall || c->chained) return nullptr;
    }
    return c;
}

std::vector<int> Board::areaAround(int index) const {
    // No wrap from one row into the next.
    const int ring[8][2] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}, {-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    std::vector<int> area;
    for (const auto& [dr, dc] : ring) {
        // Works in rows and columns: with gW 8, index 7 reaches 15, 6 and 14 but not 8; wall cells
        // are skipped.
        int row = index / gW + dr, col = index % gW + dc;
        if (row < 0 || row >= gH || col < 0 || col >= gW || isWall(row * gW + col)) continue;
        area.push_back(row * gW + col);
    }
    return area;
}

int Board::getNodeFromBlock(int index, D direction) const {
    // A wall index is returned as it is.
    if (isWall(index)) return index;
    int offset = direction == D::UP ? -gW : direction == D::DOWN ? gW : direction == D::LEFT ? -1 : 1;
    int n = index + offset;
    while (n >= 0 && n < size && !isWall(n)) n += offset;
    return n;
}

// ---- gravity ----

void Board::calculateEmptyTransitions(int bottomWall) {
    // Walks up from just above bottomWall. An empty cell with k non-empty cells above it, up to a
    // wall or chained cell, is sent k rows above its square, emptied and added to drop; with k 2,
    // it goes 2 * Block::dim up.
    for (int e = bottomWall - gW; !isWall(e); e -= gW) {
        auto c = cell(e);
        if (!c->empty) continue;
        int k = 0;
        for (int a = e - gW; !isWall(a) && !cell(a)->chained; a -= gW)
            if (!cell(a)->empty) k++;
        if (k > 0) {
            // Targets come from the index: a cell still gliding must not end off its square.
            c->moveTo(Block::xOf(e), Block::yOf(e) - float(Block::dim * k));
            c->Empty();
            drop.push_back(e);
        }
    }
}

void Board::calculateNotEmptyTransitions(int topWall) {
    // Walks down from just below topWall. Each non-empty, unchained cell is sent down one square
    // per empty cell below it, counting up to the next chained cell or wall.
    for (int n = topWall + gW; !isWall(n); n += gW) {
        auto c = cell(n);
        if (c->empty || c->chained) continue;
        int k = 0;
        for (int a = n + gW; !isWall(a) && !cell(a)->chained; a += gW)
            if (cell(a)->empty) k++;
        if (k > 0) {
            c->moveTo(Block::xOf(n), Block::yOf(n) + float(Block::dim * k));
            drop.push_back(n);
        }
    }
}

void Board::calculateMemory(int topWall) {
    // Reorders slots to match the moves. Each unprocessed empty cell is swapped up past the k
    // non-empty cells above it. For example, an empty at row 5 under full rows 3 and 4 ends at row
    // 3, and the walk resumes at row 4; processed stops it from being moved again.
    int e = topWall + gW;
    while (!isWall(e)) {
        auto c = cell(e);
        if (c->empty && !c->processed) {
            int k = 0;
            for (int a = e - gW; !isWall(a) && !cell(a)->empty && !cell(a)->chained; a -= gW) k++;
            int at = e;
            for (int j = 0; j < k; ++j, at -= gW) SwapInMemory(at - gW, at);
            c->processed = true;
            e = at + gW;
        } else {
            e += gW;
        }
    }
}

void Board::gravity() {
    drop.clear();
    // For each cleared index not on a wall, works on its column segment between the walls above
    // and below. Both target passes read the grid before calculateMemory reorders it.
    for (std::size_t k = 0; k < sL.size(); ++k) {
        int p = sL[k];
        if (isWall(p)) continue;
        int top = getNodeFromBlock(p, D::UP);
        int bottom = getNodeFromBlock(p, D::DOWN);
        calculateEmptyTransitions(bottom);
        calculateNotEmptyTransitions(top);
        calculateMemory(top);
    }
}

void Board::refill() {
    std::vector<int> cleared;
    for (int i = 0; i < size; ++i)
        if (auto c = cell(i); c && c->empty) cleared.push_back(i);
    // With a fixed clearedBecomes kind, every empty cell not already of that kind is replaced in
    // index order.
    if (rules.clearedBecomes != D::RANDOM) {
        for (int index : cleared)
            if (cell(index)->type != rules.clearedBecomes) ReplaceBlockInGrid(index, rules.clearedBecomes);
        return;
    }
    // With RANDOM, empties are replaced in random order, and that order feeds ReplaceBlockInGrid's
    // same-kind history.
    while (!cleared.empty()) {
        std::size_t pick = std::size_t(random->nextInt(int(cleared.size())));
        int index = cleared[pick];
        cleared.erase(cleared.begin() + std::ptrdiff_t(pick));
        ReplaceBlockInGrid(index, rules.clearedBecomes);
    }
}

// ---- locks and tiles ----

void Board::RemoveLock(Block& b) {
    // Found by the cell's index: locked cells never move, and floats need no comparing.
    std::shared_ptr<ImageView> view;
    for (auto& v : locks)
        if (v->pos == b.pos) view = v;
    // Two chains step the lock view to frame 5 and leave one; the last chain steps it to frame 9
    // and unchains the cell. A cell with no chains is unchanged.
    if (b.chains == 2) {
        if (view) view->setEndFrame(5);
        b.chains = 1;
    } else if (b.chains == 1) {
        if (view) view->setEndFrame(9);
        b.chains = 0;
        b.chained = false;
    }
}

std::vector<StepOutcome::TileHit> Board::setTiles(bool doubleTiled) {
    std::vector<StepOutcome::TileHit> hit;
    const auto& pictures = bp->tiles->zoneArr;
    // Each cleared, unchained cell steps its underlay one picture down. Single tiling goes from
    // WALL_BG2 to WALL_BG0. Double tiling goes from WALL_BG2 to WALL_BG1, then from WALL_BG1 to
    // WALL_BG0; each change is returned with the cell's centre and its hits value.
    for (int p : sL) {
        auto c = cell(p);
        if (!c || c->chained) continue;
        for (auto& v : back) {
            if (v->pos != c->pos) continue;
            int hits = 0;
            if (!doubleTiled) {
                if (v->idx == Tiles::WALL_BG2) {
                    v->setImage(pictures[Tiles::WALL_BG0], Tiles::WALL_BG0);
                    hits = 1;
                }
            } else if (v->idx == Tiles::WALL_BG1) {
                v->setImage(pictures[Tiles::WALL_BG0], Tiles::WALL_BG0);
                hits = 2;
            } else if (v->idx == Tiles::WALL_BG2) {
                v->setImage(pictures[Tiles::WALL_BG1], Tiles::WALL_BG1);
                hits = 1;
            }
            // Views already at their last picture add no hit.
            if (hits == 0) continue;
            hit.push_back({c->x + Block::half, c->y + Block::half, hits});
        }
    }
    context.statistics().setTilesLeft(int(hit.size()));
    return hit;
}

// ---- points, hints, random cells ----

void Board::scoreCells(const std::vector<int>& list, int points, std::vector<StepOutcome::Popup>& popups) {
    Statistics& stats = context.statistics();
    // Only 5, 10 or 15 points have a popup picture; any other amount still scores but shows
    // nothing.
    const char* image = points == 5 ? "5.png" : points == 10 ? "10.png" : points == 15 ? "15.png" : nullptr;
    for (int i : list) {
        stats.score += points;
        auto c = cell(i);
        // Cells of type rules.noScorePopup score without a popup.
        if (c && c->type != rules.noScorePopup && image)
            popups.push_back({image, c->x + Block::half, c->y + Block::half});
    }
}

void Board::showScores(const std::vector<int>& list, int points) {
    std::vector<StepOutcome::Popup> popups;
    scoreCells(list, points, popups);
    showPopups(popups, context.effects());
}

std::shared_ptr<Block> Board::firstOfPaths(const std::shared_ptr<Block>& c,
                                           std::initializer_list<std::initializer_list<D>> paths) const {
    // Paths are tried in order, and the first reachable cell of c's type wins; null means none
    // matched.
    for (const auto& path : paths) {
        auto n = getNeighbour(c, path);
        if (n && n->type == c->type) return n;
    }
    return nullptr;
}

bool Board::hintAt(const std::shared_ptr<Block>& c) {
    // Looks for a swap at c that makes a run and stores it in hB1 and hB2; walls, chained and
    // empty cells give no hint.
    if (!c || c->wall || c->chained || c->empty) return false;
    auto L = getNeighbour(c, {D::LEFT});
    auto R = getNeighbour(c, {D::RIGHT});
    auto U = getNeighbour(c, {D::UP});
    auto Dn = getNeighbour(c, {D::DOWN});
    auto set = [&](std::shared_ptr<Block> first, std::shared_ptr<Block> second) {
        // The pair is stored only when a mover was found; the return says whether a hint was set.
        if (!first) return false;
        hB1 = std::move(first);
        hB2 = std::move(second);
        return true;
    };
    if (c->special) {
        hB1 = c;
        // hB2 stays null when c has no open neighbour.
        hB2 = L ? L : R ? R : U ? U : Dn;
        return true;
    }
    // c splits a like pair: with BLUE c BLUE and a BLUE above c, swapping that cell with c
    // completes the row.
    if (L && R && L->type == R->type && c->type != L->type) {
        auto mover = U && U->type == L->type ? U : Dn && Dn->type == L->type ? Dn : nullptr;
        return set(mover, c);
    }
    if (U && Dn && U->type == Dn->type && c->type != U->type) {
        auto mover = L && L->type == U->type ? L : R && R->type == U->type ? R : nullptr;
        return set(mover, c);
    }
    if (L && R) {
        bool left = L->type == c->type, right = R->type == c->type;
        // c already pairs with its left cell, so a third like cell is looked for past R, or above
        // or below R, and it would swap with R.
        if (left && !right)
            return set(firstOfPaths(c, {{D::RIGHT, D::RIGHT}, {D::RIGHT, D::UP}, {D::RIGHT, D::DOWN}}), R);
        if (right && !left)
            return set(firstOfPaths(c, {{D::LEFT, D::LEFT}, {D::LEFT, D::UP}, {D::LEFT, D::DOWN}}), L);
    }
    if (U && Dn) {
        bool up = U->type == c->type, down = Dn->type == c->type;
        // c pairs with the cell below, so the mover is looked for two up, or up-left or up-right
        // of c, and would swap with U.
        if (down && !up) return set(firstOfPaths(c, {{D::UP, D::UP}, {D::LEFT, D::UP}, {D::RIGHT, D::UP}}), U);
        if (up && !down)
            return set(firstOfPaths(c, {{D::DOWN, D::DOWN}, {D::LEFT, D::DOWN}, {D::RIGHT, D::DOWN}}), Dn);
    }
    return false;
}

void Board::getHint() {
    hB1 = nullptr;
    hB2 = nullptr;
    // Samples up to size random cells and stops at the first hint.
    for (int draw = 0; draw < size && !hB1; ++draw) hintAt(cell(random->nextInt(size - 1)));
}

bool Board::findMove() {
    getHint();
    // The samples can miss a move that exists; before saying there is none, look at every cell.
    for (int i = 0; i < size - 1 && !hB1; ++i) hintAt(cell(i));
    return hB1 != nullptr;
}

std::shared_ptr<Block> Board::findRandom(int tries) {
    // Gives null after tries misses; cells in use are skipped.
    for (int t = 0; t < tries; ++t) {
        auto c = cell(random->nextInt(size - 1));
        if (c && !c->wall && !c->chained && !c->inuse) return c;
    }
    return nullptr;
}

std::shared_ptr<Block> Board::findRandomNoSpecial(int tries) {
    for (int t = 0; t < tries; ++t) {
        auto c = cell(random->nextInt(size - 1));
        // With rules.noSpecialSkipsCleared, empty cells are skipped too.
        if (c && !c->wall && !c->chained && !c->special && !(rules.noSpecialSkipsCleared && c->empty)) return c;
    }
    return nullptr;
}

// ---- input ----

namespace {
bool inside(const Block& b, int x, int y) {
    // Bounds are strict on a 50-pixel square from the cell's corner, so a point on an edge hits no
    // cell.
    return b.x < float(x) && float(x) < b.x + 50 && b.y < float(y) && float(y) < b.y + 50;
}
}  // namespace

void Board::mousePressed(int, int x, int y) {
    // Presses act only in NULL_; the first open cell under the point is passed on with sound.
    if (STATE != State::NULL_) return;
    for (int i = 0; i < size; ++i) {
        auto c = cell(i);
        if (c && !c->wall && !c->chained && inside(*c, x, y)) {
            Notify(i, false);
            return;
        }
    }
}

void Board::mouseDragged(int, int, int newx, int newy) {
    // Drags act only while one cell is chosen and no second; landing on another open cell picks it
    // without the button sound.
    if (STATE != State::NULL_ || !b1 || b2) return;
    for (int i = 0; i < size; ++i) {
        auto c = cell(i);
        if (c && c != b1 && !c->wall && !c->chained && inside(*c, newx, newy)) {
            Notify(i, true);
            return;
        }
    }
}

void Board::Notify(int index, bool silent) {
    if (rules.matchTutorials && host.closeFirstTutorPage()) return;
    auto c = cell(index);
    // Ignored while a message is up, outside NULL_, for walls or chained cells, or when mount_
    // reports true.
    if (Config::curMsg || STATE != State::NULL_ || !c || c->wall || c->chained || c->mount_()) return;
    // The first choice becomes b1 and starts pulsing.
    if (!b1) {
        host.playSound("BUTTON");
        b1 = c;
        c->scale = 1.05f;
        c->pulse = true;
        return;
    }
    if (b2) return;
    // A neighbour of a free b1 completes the pair. Both cells are marked in use, glide to each
    // other's square, and the board enters SWAP.
    if (c != b1 && b1->hasNeighbour(index) && !b1->inuse) {
        if (!silent) host.playSound("BUTTON");
        b1->inuse = true;
        c->inuse = true;
        b2 = c;
        tilePicture(*b2);
        b1->pulse = false;
        // Targets come from pos, which is unchanged until evaluateSwap swaps the slots.
        b1->moveTo(Block::xOf(b2->pos), Block::yOf(b2->pos));
        b2->moveTo(Block::xOf(b1->pos), Block::yOf(b1->pos));
        STATE = State::SWAP;
        return;
    }
    // Any other second choice drops the selection, restoring pictures and releasing both cells.
    for (auto* b : {&b1, &b2}) {
        if (!*b) continue;
        tilePicture(**b);
        (*b)->Release();
        *b = nullptr;
    }
}

void Board::releaseButtons() {
    if (b1) b1->Release();
    if (b2) b2->Release();
    b1 = nullptr;
    b2 = nullptr;
}

void Board::checkTutorMessages(D level, int score) {
    if (!mounted || STATE != State::NULL_) return;
    struct Row {
        D level;
        int above;  // -1: the score must be 0
        std::vector<D> pages;
    };
    static const Row rows[] = {
        {D::LEVEL0, -1, {D::TUTOR_M3_0}},
        {D::LEVEL0, 300, {D::TUTOR_M3_1, D::TUTOR_M3_2}},
        {D::LEVEL0, 1000, {D::TUTOR_M3_3}},
        {D::LEVEL0, 1500, {D::TUTOR_M3_4}},
        {D::LEVEL1, -1, {D::TUTOR_M3_5, D::TUTOR_M3_6}},
        {D::LEVEL5, -1, {D::TUTOR_M3_7}},
        {D::LEVEL10, 1000, {D::TUTOR_M3_9}},
        {D::LEVEL20, -1, {D::TUTOR_M3_8, D::TUTOR_M3_16}},
        {D::LEVEL45, -1, {D::TUTOR_M3_13}},
        {D::LEVEL55, -1, {D::TUTOR_M3_14}},
        {D::LEVEL65, -1, {D::TUTOR_M3_15}},
    };
    for (const Row& row : rows) {
        if (row.level != level) continue;
        // An above of -1 needs a score of exactly 0; otherwise the score must exceed above. LEVEL0
        // at 1200 passes the 300 and 1000 rows.
        if (row.above < 0 ? score == 0 : score > row.above)
            for (D page : row.pages) host.showTutor(page);
    }
}

// ---- specials ----

bool Board::evaluateSwap() {
    // Held here: finding the shapes may replace the swapped cells in the grid.
    auto first = b1, second = b2;
    // The slots are swapped before matching, so findMatch sees the cells in their new places; sL
    // and seq start empty for this swap.
    SwapInMemory(first->pos, second->pos);
    sL.clear();
    seq.reset();
    // Each special fires with the other cell as its partner.
    if (first->special) runSpecial(first, second);
    if (second->special) runSpecial(second, first);
    findMatch(*first);
    findMatch(*second);
    if (first->special || second->special) findSpecials();
    // The SHUFFLE state, set by findSpecials, ends this as no match; an empty sL means the swap
    // cleared nothing.
    if (STATE == State::SHUFFLE) return false;
    if (sL.empty()) return false;
    findSpecials();
    return true;
}

void Board::runSpecial(const std::shared_ptr<Block>& s, const std::shared_ptr<Block>& partner) {
    if (!s) return;
    std::vector<int> A{s->pos};
    // s is marked executed and emptied first, so chained firing never runs it again.
    s->executed = true;
    s->Empty();
    bool plainPartner = partner && !partner->special;
    // Lightning with a plain partner takes every cell of the partner's type, scanning from the
    // last index down to 1.
    if (s->type == D::LIGHTNING && plainPartner) {
        ltp = partner->type;
        for (int i = size - 1; i >= 1; --i) {
            auto c = cell(i);
            if (c && c->type == ltp) {
                c->found = true;
                A.push_back(i);
            }
        }
        addAll(A);
        seq.addLightning(A);
    } else if (s->type == D::SHUFFLE && plainPartner) {
        seq.addShuffle(A);
    } else if (s->type == D::BOM) {
        auto area = areaAround(s->pos);
        A.insert(A.end(), area.begin(), area.end());
        addAll(A);
        seq.addBomb(A);
    } else if (s->type == D::TORL) {
        auto line = getAllUntilWallUDLR(*s);
        A.insert(A.end(), line.begin(), line.end());
        addAll(A);
        seq.addTorl(A);
    } else if (s->type == D::SOLVE && rules.solveAndClusterAct) {
        solvecount = 5;
        addAll(A);
        seq.addSolve(A);
    } else if (s->type == D::CLUSTER && rules.solveAndClusterAct) {
        for (int k = 0; k < 10; ++k)
            if (auto c = findRandomNoSpecial(size)) A.push_back(c->pos);
        addAll(A);
        seq.addCluster(A);
    }
    for (int i : A)
        if (auto c = cell(i)) host.updateSpecial(*c);
    // The set grows while chained specials run: walk it by index, reading its length each time.
    for (std::size_t k = 0; k < sL.size(); ++k) {
        auto c = cell(sL[k]);
        if (!c) continue;
        // Lightning and shuffle cells in the set only lose their special flag; torl, bomb and
        // cluster cells fire in turn.
        if (c->type == D::LIGHTNING || c->type == D::SHUFFLE) {
            c->special = false;
        } else if ((c->type == D::TORL || c->type == D::BOM || c->type == D::CLUSTER) && !c->executed) {
            runSpecial(c, nullptr);
        }
    }
}

void Board::findSpecials() {
    // Turns swapped cells found in sL into specials by the shape of like lines through them,
    // recording each in made.
    auto is = [](const std::shared_ptr<Block>& b, D kind) { return b && b->type == kind; };
    auto pages = [&](D page) { return rules.matchTutorials ? std::vector<D>{page} : std::vector<D>{}; };
    auto reroll = [&] {
        auto& m = made.emplace_back(SpecialMade{D::RANDOM, {}, {}});
        for (const auto& b : {b1, b2}) {
            if (!b) continue;
            ReplaceBlockInGrid(b->pos, D::RANDOM);
            m.cells.push_back(b->pos);
        }
    };
    // A swapped SHUFFLE or CLUSTER re-rolls both swapped cells instead, and SHUFFLE also sets the
    // state evaluateSwap stops on.
    if (rules.swappedShuffleRerolls) {
        if (is(b1, D::SHUFFLE) || is(b2, D::SHUFFLE)) {
            reroll();
            STATE = State::SHUFFLE;
            return;
        }
        if (is(b1, D::CLUSTER) || is(b2, D::CLUSTER)) {
            reroll();
            return;
        }
    }
    // Counts exactly same-type cells in each direction, found cells included.
    auto counts = [&](const Block& c) {
        struct {
            int l, r, u, d;
        } n{int(findSameNodes(c, D::LEFT, true).size()), int(findSameNodes(c, D::RIGHT, true).size()),
            int(findSameNodes(c, D::UP, true).size()), int(findSameNodes(c, D::DOWN, true).size())};
        return n;
    };
    for (std::size_t k = 0; k < sL.size(); ++k) {
        int p = sL[k];
        auto c = cell(p);
        // Only sL cells whose idx equals that of b1 or b2 are shaped.
        if (!c || !((b1 && c->idx == b1->idx) || (b2 && c->idx == b2->idx))) continue;
        auto [l, r, u, d] = counts(*c);
        // Two on each side of one axis, a five in line such as l 2, r 2, makes LIGHTNING.
        if ((l == 2 && r == 2) || (u == 2 && d == 2)) {
            ReplaceBlockInGrid(p, D::LIGHTNING);
            made.push_back({D::LIGHTNING, {p}, pages(D::TUTOR_M3_12)});
        } else if ((l >= 2 && d >= 2) || (l >= 2 && u >= 2) || (u >= 2 && r >= 2) || (r >= 2 && d >= 2) ||
                   (l >= 1 && d >= 2 && r >= 1) || (l >= 1 && u >= 2 && r >= 1) ||
                   (u >= 1 && l >= 2 && d >= 1) || (u >= 1 && r >= 2 && d >= 1)) {
            // Reached when lines meet at the cell as an L, such as l 2, d 2, or as a T, such as l
            // 1, r 1, u 2.
            ReplaceBlockInGrid(p, D::TORL);
            made.push_back({D::TORL, {p}, pages(D::TUTOR_M3_11)});
        } else if (l + r == 3 || u + d == 3) {
            // The four is announced even when neither swapped cell lies in a four of its own.
            auto& m = made.emplace_back(SpecialMade{D::NULL_, {}, {}});
            // Four in line, such as l 1, r 2: each swapped cell still in its slot that sits in a
            // four of its own becomes BOM.
            for (auto* b : {&b1, &b2}) {
                // A swapped cell replaced earlier in this walk no longer stands on the board.
                if (!*b || cell((*b)->pos) != *b) continue;
                auto own = counts(**b);
                if (own.l + own.r == 3 || own.u + own.d == 3) {
                    ReplaceBlockInGrid((*b)->pos, D::BOM);
                    m.kind = D::BOM;
                    m.cells.push_back((*b)->pos);
                    for (D page : pages(D::TUTOR_M3_10)) m.pages.push_back(page);
                }
            }
        }
    }
}

void Board::showSequence() { showStep(*this, scoreSequence(), context.effects(), host); }

StepOutcome Board::scoreSequence(StepOutcome out) {
    // Points of a cell cleared by each kind of entry.
    constexpr int RUN_POINTS = 5, AREA_POINTS = 10, LIGHTNING_POINTS = 15, SOLVE_POINTS = 350;
    auto centre = [](const std::shared_ptr<Block>& c) -> std::optional<std::pair<float, float>> {
        if (!c) return std::nullopt;
        return std::pair{c->x + Block::half, c->y + Block::half};
    };
    auto score = [&](StepOutcome::Entry& e, int points) {
        // Each cell's points go to both the statistics score and out.points; for example, a bomb
        // clearing 9 cells adds 90.
        scoreCells(e.cells, points, e.popups);
        out.points += points * int(e.cells.size());
    };
    for (const auto& entry : seq.entries()) {
        auto& e = out.entries.emplace_back();
        e.code = entry.code();
        e.cells = entry.cells;
        const auto& L = e.cells;
        // Bomb and torl popups centre on the first cell, lightning on b1 when set, and solve adds
        // a flat amount with no cells scored.
        switch (e.code) {
        case Sequence::BOMB:
        case Sequence::TORL:
            if (!L.empty()) e.at = centre(cell(L[0]));
            score(e, AREA_POINTS);
            break;
        case Sequence::LIGHTNING:
            e.at = centre(b1 ? b1 : L.empty() ? nullptr : cell(L[0]));
            score(e, LIGHTNING_POINTS);
            // Lightning also sets flickerBounds to LIGHTNING_FLICKER.
            flickerBounds = LIGHTNING_FLICKER;
            break;
        case Sequence::MATCH:
            score(e, RUN_POINTS);
            break;
        case Sequence::SOLVE:
            context.statistics().score += SOLVE_POINTS;
            out.points += SOLVE_POINTS;
            break;
        case Sequence::CLUSTER:
            score(e, AREA_POINTS);
            break;
        default:
            break;
        }
    }
    return out;
}

}  // namespace kx
