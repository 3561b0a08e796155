/*
 * Checks level board files against layout rules and gathers each finding as a rule name with a
 * text. checkBoard first runs the checks every mode shares: the outer ring, column 0 and the
 * map-button cells. It then runs either the puzzle check (frame, tiles, replay of the stored
 * solution) or the match-board check (kinds, counts, presets, shapes). checkBoardSet compares the
 * boards of one mode for repeats and, outside PUZZLE, counts distinct playable outlines per zone.
 * puzzleRuns, hintCells and framedBoard are helpers used both here and by tests.
 */
#include "kx/levels/BoardCheck.h"

#include <algorithm>
#include <set>

using kx::BoardFile;
using kx::D;

namespace kxtest {

namespace {

const int ROWS = BoardFile::ROWS, COLUMNS = BoardFile::COLUMNS;

bool isColour(D k) {
    return k == D::ORANGE || k == D::GREEN || k == D::YELLOW || k == D::BLUE || k == D::PURPLE || k == D::WHITE ||
           k == D::BLACK;
}
bool isSpecial(D k) {
    return k == D::LIGHTNING || k == D::TORL || k == D::BOM || k == D::SHUFFLE || k == D::SOLVE ||
           k == D::CLUSTER || k == D::SWAPS;
}
// Relies on WALL1 to WALL15 having consecutive ordinals; any kind whose ordinal lies between
// theirs counts as a wall.
bool isWall(D k) { return k.ordinal() >= D::WALL1.ordinal() && k.ordinal() <= D::WALL15.ordinal(); }
// RANDOM and LOCKS count as playable alongside colours and specials, so EMPTY and walls are not
// playable.
bool isPlayable(D k) { return k == D::RANDOM || k == D::LOCKS || isColour(k) || isSpecial(k); }
bool isFixed(D k) { return isColour(k) || isSpecial(k); }

std::string cell(int r, int c) { return "(" + std::to_string(r) + "," + std::to_string(c) + ")"; }

// Collects findings in order. A finding never stops the other checks, so one run reports
// everything a board breaks.
struct Findings {
    std::vector<BoardFinding> list;
    void add(const std::string& rule, const std::string& text) { list.push_back({rule, text}); }
};

const std::pair<int, int> SIDES[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};

bool inside(int r, int c) { return r >= 0 && r < ROWS && c >= 0 && c < COLUMNS; }

// Gives the length of the playable stretch through (r, c) along (dr, dc). It counts the cell
// itself and walks both ways until a non-playable cell or the edge. For example, with two playable
// cells to the left and one to the right, the result for (0, 1) is 4.
int stretch(const BoardFile::Board& b, int r, int c, int dr, int dc) {
    int n = 1;
    for (int k = 1; inside(r + k * dr, c + k * dc) && isPlayable(b[r + k * dr][c + k * dc]); ++k) ++n;
    for (int k = 1; inside(r - k * dr, c - k * dc) && isPlayable(b[r - k * dr][c - k * dc]); ++k) ++n;
    return n;
}

void checkRing(const BoardFile::Board& b, Findings& f) {
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLUMNS; ++c)
            if ((r == 0 || r == ROWS - 1 || c == 0 || c == COLUMNS - 1) && isPlayable(b[r][c]))
                f.add("ring", "playable cell " + cell(r, c) + " on the outer ring");
}

// Column 0 must be EMPTY outright, so a wall piece there is reported too, unlike elsewhere on the
// ring.
void checkColumnZero(const BoardFile::Board& b, Findings& f) {
    for (int r = 0; r < ROWS; ++r)
        if (b[r][0] != D::EMPTY) f.add("column-0", b[r][0].name() + " at " + cell(r, 0));
}

// A playable cell is flagged only when both its across and down stretches are shorter than 3.
void checkStretches(const BoardFile::Board& b, Findings& f) {
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLUMNS; ++c)
            if (isPlayable(b[r][c]) && stretch(b, r, c, 0, 1) < 3 && stretch(b, r, c, 1, 0) < 3)
                f.add("stretch", "cell " + cell(r, c) + " lies on no stretch of 3");
}

// Same-kind groups of fixed cells: three touching cells of one kind always include one whose runs to the
// four sides add up to three, and the board re-rolls those at the start.
void checkFixedGroups(const BoardFile::Board& b, Findings& f) {
    // Flood-fills each same-kind group once, using an explicit stack over the four sides. Cells
    // are marked as they are pushed, so none is counted twice. A group of 3 or more becomes one
    // finding, named from its first cell in row order.
    std::vector<std::vector<bool>> seen(ROWS, std::vector<bool>(COLUMNS));
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLUMNS; ++c) {
            if (seen[r][c] || !isFixed(b[r][c])) continue;
            std::vector<std::pair<int, int>> todo = {{r, c}};
            size_t size = 0;
            seen[r][c] = true;
            while (!todo.empty()) {
                auto [y, x] = todo.back();
                todo.pop_back();
                ++size;
                for (auto [dy, dx] : SIDES)
                    if (inside(y + dy, x + dx) && !seen[y + dy][x + dx] && b[y + dy][x + dx] == b[r][c]) {
                        seen[y + dy][x + dx] = true;
                        todo.push_back({y + dy, x + dx});
                    }
            }
            if (size >= 3)
                f.add("start-run", std::to_string(size) + " touching " + b[r][c].name() + " from " + cell(r, c));
        }
}

// Reports two equal specials side by side or one above the other. Each pair is reported once, from
// its upper or left cell.
void checkAdjacentSpecials(const BoardFile::Board& b, Findings& f) {
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c + 1 < COLUMNS; ++c)
            for (auto [dr, dc] : {std::pair{0, 1}, {1, 0}})
                if (inside(r + dr, c + dc) && isSpecial(b[r][c]) && b[r + dr][c + dc] == b[r][c])
                    f.add("adjacent", b[r][c].name() + " at " + cell(r, c) + " touches another");
}

// Checks a board of any mode other than PUZZLE. It covers fixed colours against the level's
// BLOCKS, the counts of RANDOM, LOCKS and specials, and the shape checks.
void checkMatchBoard(const kx::LevelDefinitions::Entry& e, const kx::LevelDefinition& d, Findings& f) {
    const auto& b = *d.DATA;
    const bool match3 = e.mode == D::MATCH3;
    const int zone = e.zone.idx;
    const std::vector<D>& blocks = *d.BLOCKS;
    if (blocks.size() < 4) f.add("colours", "only " + std::to_string(blocks.size()) + " colours");
    int random = 0, locks = 0, fixedColours = 0;
    std::map<D, int> specials;
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLUMNS; ++c) {
            D k = b[r][c];
            if (k == D::RANDOM) ++random;
            else if (k == D::LOCKS) ++locks;
            else if (isSpecial(k)) ++specials[k];
            else if (isColour(k)) {
                ++fixedColours;
                if (k == D::BLACK) f.add("kinds", "BLACK at " + cell(r, c));
                else if (std::find(blocks.begin(), blocks.end(), k) == blocks.end())
                    f.add("colours", k.name() + " at " + cell(r, c) + " is not a colour of the level");
            } else if (k != D::EMPTY && !isWall(k)) {
                f.add("kinds", k.name() + " at " + cell(r, c));
            }
        }
    // Locks are allowed only on MATCH3 boards from zone 2 on, with at most 16 of them, and MATCH3
    // level 20 needs at least one.
    if (locks > 0 && !(match3 && zone >= 2)) f.add("kinds", "locks on a board that has none");
    if (locks > 16) f.add("cells", std::to_string(locks) + " locks");
    if (match3 && e.number == 20 && locks == 0) f.add("chains", "no locked cells");
    if (specials.count(D::LIGHTNING) && !match3) f.add("kinds", "lightning on an endurance board");
    // Compared as whole maps, so a missing special, an extra one or a different count all differ.
    // A level without presets gets an empty map and must hold no specials.
    if (specials != presetSpecials(e.mode, e.number)) f.add("kinds", "not the pre-placed specials of the level");
    // MATCH3 level 0 must be fully fixed: no RANDOM cells, exactly 110 fixed colours, and a hint
    // at 14 cells or more. Every other board needs 102 to 142 RANDOM cells, both ends included.
    if (match3 && e.number == 0) {
        if (random != 0 || fixedColours != 110)
            f.add("cells", std::to_string(random) + " random and " + std::to_string(fixedColours) + " fixed cells");
        int hints = hintCells(b);
        if (hints < 14) f.add("hint", "the hint finds a move at only " + std::to_string(hints) + " cells");
    } else if (random < 102 || random > 142) {
        f.add("cells", std::to_string(random) + " random cells");
    }
    if (match3) checkFixedGroups(b, f);
    checkAdjacentSpecials(b, f);
    checkStretches(b, f);
    // Outside MATCH3, row 11 must hold nothing playable in any column.
    for (int c = 0; c < COLUMNS; ++c)
        if (!match3 && isPlayable(b[11][c])) f.add("buttons", "playable cell " + cell(11, c) + " under the buttons");
}

void checkPuzzleBoard(const kx::LevelDefinitions::Entry& e, const kx::LevelDefinition& d,
                      const std::optional<std::vector<Swap>>& solution, Findings& f) {
    const auto& b = *d.DATA;
    // The frame's right column is 14 for levels 1 to 28 and 15 otherwise. Its inside therefore
    // spans rows 2 to 9 and columns 8 to 13 or 8 to 14.
    const int right = e.number >= 1 && e.number <= 28 ? 14 : 15;
    std::map<D, int> counts;
    int tiles = 0;
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLUMNS; ++c) {
            D k = b[r][c], want = D::EMPTY;
            bool frameRow = r == 1 || r == 10, frameColumn = c == 7 || c == right;
            bool inFrame = r >= 1 && r <= 10 && c >= 7 && c <= right;
            // Corners take WALL15, and the top and bottom rows take WALL7 and WALL8. The left and
            // right columns take WALL10 and WALL9. Every cell outside the frame must be EMPTY.
            if (frameRow && frameColumn) want = D::WALL15;
            else if (inFrame && r == 1) want = D::WALL7;
            else if (inFrame && r == 10) want = D::WALL8;
            else if (inFrame && c == 7) want = D::WALL10;
            else if (inFrame && c == right) want = D::WALL9;
            // Only the inside may hold tiles, and an EMPTY cell there passes.
            bool within = inFrame && !frameRow && !frameColumn;
            if (within && k != D::EMPTY) {
                if (!isColour(k) || k == D::BLACK) {
                    f.add("kinds", k.name() + " at " + cell(r, c));
                } else {
                    ++tiles;
                    ++counts[k];
                    // Here r is at most 9, so the cell below is inside the frame or on its bottom
                    // row. A tile on row 9 stands on a wall piece and passes.
                    if (b[r + 1][c] == D::EMPTY) f.add("stack", "tile at " + cell(r, c) + " stands on nothing");
                }
            } else if (!within && k != want) {
                f.add("frame", k.name() + " at " + cell(r, c) + " where " + want.name() + " belongs");
            }
        }
    // A board needs 9 to 36 tiles, each colour used at least 3 times, and no run to start with.
    if (tiles < 9 || tiles > 36) f.add("cells", std::to_string(tiles) + " tiles");
    for (auto [colour, n] : counts)
        if (n < 3) f.add("colour-count", colour.name() + " used " + std::to_string(n) + " times");
    if (!puzzleRuns(b).empty()) f.add("start-run", "the board starts with a run");
    // Without a stored solution the replay is skipped. Otherwise the solution is played within
    // MOVES, and a reported problem takes precedence over going over budget, which takes
    // precedence over tiles left.
    if (!solution) {
        f.add("solution", "no stored solution");
        return;
    }
    PuzzleOutcome r = playPuzzle(b, *d.MOVES, *solution);
    if (!r.problem.empty()) f.add("solution", r.problem);
    else if (r.gameOver)
        f.add("solution", std::to_string(r.movesUsed) + " moves for a budget of " + std::to_string(*d.MOVES));
    else if (!r.complete) f.add("solution", "tiles are left after the stored solution");
}

}  // namespace

// Gives the special counts that particular MATCH3 and ENDUR levels must carry. Every other level
// and mode gets an empty map, meaning none.
std::map<D, int> presetSpecials(D mode, int number) {
    if (mode == D::MATCH3) {
        switch (number) {
            case 5: return {{D::BOM, 2}};
            case 15: return {{D::TORL, 2}};
            case 25: return {{D::LIGHTNING, 2}};
            case 45: return {{D::CLUSTER, 3}};
            case 55: return {{D::SOLVE, 2}};
            case 65: return {{D::SHUFFLE, 2}};
            case 68: return {{D::TORL, 4}};
        }
    } else if (mode == D::ENDUR) {
        switch (number) {
            case 5: return {{D::BOM, 2}};
            case 15: return {{D::TORL, 2}};
            case 35: return {{D::SHUFFLE, 2}};
            case 45: return {{D::CLUSTER, 2}};
            case 55: return {{D::SWAPS, 3}};
            case 65: return {{D::SOLVE, 2}};
            case 67: return {{D::SWAPS, 1}};
            case 68: return {{D::SWAPS, 4}, {D::SOLVE, 2}, {D::TORL, 2}};
        }
    }
    return {};
}

std::vector<BoardFinding> checkBoard(const kx::LevelDefinitions::Entry& entry, const kx::LevelDefinition& definition,
                                     const std::optional<std::vector<Swap>>& solution) {
    Findings f;
    const auto& b = *definition.DATA;
    checkRing(b, f);
    checkColumnZero(b, f);
    // Row 11, columns 17 and 18, must hold nothing playable in every mode.
    for (int c : {17, 18})
        if (isPlayable(b[11][c])) f.add("buttons", "playable cell " + cell(11, c) + " under the map button");
    // Non-puzzle checks ignore the solution.
    if (entry.mode == D::PUZZLE) checkPuzzleBoard(entry, definition, solution, f);
    else checkMatchBoard(entry, definition, f);
    return f.list;
}

std::vector<BoardFinding> checkBoardSet(D mode, const std::vector<PlacedBoard>& boards) {
    Findings f;
    std::map<BoardFile::Board, int> seen;
    for (const auto& p : boards) {
        // Whole boards are the keys, so the first level with a given board keeps its number and
        // each later equal board names that level.
        auto [it, fresh] = seen.emplace(p.board, p.number);
        if (!fresh)
            f.add("repeat", "level " + std::to_string(p.number) + " repeats level " + std::to_string(it->second));
    }
    // Puzzle sets are checked for repeats only.
    if (mode == D::PUZZLE) return f.list;
    // An outline: which cells are playable, whatever stands on them.
    std::map<int, std::set<std::vector<bool>>> outlines;
    for (const auto& p : boards) {
        std::vector<bool> outline;
        for (const auto& row : p.board)
            for (D k : row) outline.push_back(isPlayable(k));
        // Levels group into zones by number / 10; for example, levels 20 to 29 form zone 2. Each
        // zone needs at least 7 distinct outlines.
        outlines[p.number / 10].insert(outline);
    }
    for (const auto& [zone, set] : outlines)
        if (set.size() < 7)
            f.add("outlines", "zone " + std::to_string(zone) + " has " + std::to_string(set.size()) + " outlines");
    return f.list;
}

// Lists every horizontal and vertical line of 3 or more equal colours as cell indices r*20+c. A
// cell can appear in both a row run and a column run.
std::vector<std::vector<int>> puzzleRuns(const kx::BoardFile::Board& board) {
    std::vector<std::vector<int>> runs;
    // Walks each line, keeping the start of the current same-colour stretch, and i runs one past
    // the end so the last stretch is also closed. For example, in the row G G G O at columns 0 to
    // 3, the O at i = 3 differs, so the stretch 0..2 (length 3) is kept and start moves to 3.
    auto scan = [&](int lines, int length, auto cell) {
        for (int l = 0; l < lines; ++l) {
            int start = 0;
            for (int i = 1; i <= length; ++i) {
                bool same = i < length && isColour(cell(l, i)) && cell(l, i) == cell(l, start);
                if (same) continue;
                if (i - start >= 3 && isColour(cell(l, start))) {
                    std::vector<int> run;
                    for (int j = start; j < i; ++j) run.push_back(cell.index(l, j));
                    runs.push_back(run);
                }
                start = i;
            }
        }
    };
    struct Rows {
        const kx::BoardFile::Board& b;
        D operator()(int r, int c) const { return b[r][c]; }
        int index(int r, int c) const { return r * 20 + c; }
    };
    // Swaps its arguments so that scan's line is a column and its position is a row, while index
    // still gives r*20+c.
    struct Columns {
        const kx::BoardFile::Board& b;
        D operator()(int c, int r) const { return b[r][c]; }
        int index(int c, int r) const { return r * 20 + c; }
    };
    scan(13, 20, Rows{board});
    scan(20, 13, Columns{board});
    return runs;
}

// Counts the free cells (inside, playable, not LOCKS) from which one swap makes a run. Each cell
// adds at most one.
int hintCells(const BoardFile::Board& b) {
    // A neighbour as the hint sees it: none at a wall, an EMPTY cell or a locked cell.
    auto free = [&](int r, int c) { return inside(r, c) && isPlayable(b[r][c]) && b[r][c] != D::LOCKS; };
    // Follows the steps of path from (r, c) and gives the kind at the end, or nothing if any cell
    // on the way is not free.
    auto kindAt = [&](int r, int c, std::initializer_list<std::pair<int, int>> path) -> std::optional<D> {
        for (auto [dr, dc] : path) {
            r += dr;
            c += dc;
            if (!free(r, c)) return std::nullopt;
        }
        return b[r][c];
    };
    const std::pair<int, int> L{0, -1}, R{0, 1}, U{-1, 0}, Dn{1, 0};
    int cells = 0;
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLUMNS; ++c) {
            if (!free(r, c)) continue;
            D k = b[r][c];
            // A special counts when any of its four neighbours is free to swap with.
            if (isSpecial(k)) {
                cells += kindAt(r, c, {L}) || kindAt(r, c, {R}) || kindAt(r, c, {U}) || kindAt(r, c, {Dn});
                continue;
            }
            auto l = kindAt(r, c, {L}), rr = kindAt(r, c, {R}), u = kindAt(r, c, {U}), d = kindAt(r, c, {Dn});
            auto any = [&](D want, std::initializer_list<std::initializer_list<std::pair<int, int>>> paths) {
                for (auto& p : paths)
                    if (kindAt(r, c, p) == want) return true;
                return false;
            };
            // The left and right neighbours match each other but not this cell, so a tile of their
            // kind directly above or below can swap in and complete the row. Here u == l holds
            // only when u is set, since l is set.
            if (l && rr && *l == *rr && k != *l) {
                cells += (u == l) || (d == l);
                continue;
            }
            // The same check for matching upper and lower neighbours: a tile of their kind
            // directly left or right can swap in and complete the column.
            if (u && d && *u == *d && k != *u) {
                cells += (l == u) || (rr == u);
                continue;
            }
            // This cell matches its left neighbour and not its right one, so a tile of its kind
            // two to the right, or above or below the right neighbour, can swap into the right
            // cell. Every cell on that path must be free. The mirror case reaches left.
            if (l && rr) {
                if (*l == k && *rr != k) {
                    cells += any(k, {{R, R}, {R, U}, {R, Dn}});
                    continue;
                }
                if (*rr == k && *l != k) {
                    cells += any(k, {{L, L}, {L, U}, {L, Dn}});
                    continue;
                }
            }
            // Vertical pairs work the same way, reaching past the upper or the lower neighbour.
            if (u && d) {
                if (*d == k && *u != k) cells += any(k, {{U, U}, {L, U}, {R, U}});
                else if (*u == k && *d != k) cells += any(k, {{Dn, Dn}, {L, Dn}, {R, Dn}});
            }
        }
    return cells;
}

// Builds a board from a mask: '#' cells take fill, and every other cell gets the wall piece for
// the sides where a '#' touches it. For example, '#' above and to the left gives 1 | 8 = 9, which
// is PIECES[9], WALL2. A cell that no '#' touches stays EMPTY.
BoardFile::Board framedBoard(const std::vector<std::string>& mask, D fill) {
    // Wall piece by the playable sides: bit 1 up, 2 right, 4 down, 8 left.
    static const D PIECES[16] = {D::EMPTY,  D::WALL8, D::WALL10, D::WALL3,  D::WALL7,  D::WALL6,
                                 D::WALL4,  D::WALL13, D::WALL9, D::WALL2,  D::WALL5,  D::WALL12,
                                 D::WALL1,  D::WALL14, D::WALL11, D::WALL15};
    auto on = [&](int r, int c) { return inside(r, c) && mask[r][c] == '#'; };
    BoardFile::Board b(ROWS, std::vector<D>(COLUMNS, D::EMPTY));
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLUMNS; ++c)
            b[r][c] = on(r, c) ? fill
                               : PIECES[on(r - 1, c) | on(r, c + 1) << 1 | on(r + 1, c) << 2 | on(r, c - 1) << 3];
    return b;
}

}  // namespace kxtest
