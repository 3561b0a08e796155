/*
 * Plays an endurance board. start checks the level with refusal and then builds it with loadEndur.
 * From then on update steps a state machine held in core.STATE. Clicks are accepted only in NULL_.
 * A click on a cell or a colour button sets core.b1 and moves to SWAP. The cycle then runs CHAIN →
 * FLICKER → DOFLICKER → DROP → CHAIN until no group is queued. Cleared cells become USED and
 * nothing falls into their place. When no group remains, TRANSFORM re-rolls the USED cells and
 * either shuffles the underlay or ends the game.
 */
#include "kx/games/endur/EndurBoard.h"

#include <algorithm>

#include "kx/data/Config.h"
#include "kx/data/Statistics.h"
#include "kx/games/StepShow.h"
#include "kx/games/effects/Effects.h"
#include "org/brenlo/tavix/util/Log.h"

namespace kx {

namespace {

// The neighbour array is read at d.idx for each of these four directions.
const D LRUD[] = {D::LEFT, D::RIGHT, D::UP, D::DOWN};

constexpr int BUTTON_Y = 675;
// A button's click square is 50 units wide, measured from the button's x and y.
constexpr int BUTTON_HIT = 50;

// The buttons are spaced 76 apart around the middle. For 3 colours they sit at x = 453, 529 and
// 605.
int buttonX(int colours, int i) { return 570 - 39 * colours + 76 * i; }

// Cells a player could click: not a wall piece, EMPTY or USED.
bool playable(D kind) { return !(kind == D::EMPTY || kind == D::USED || (kind >= D::WALL1 && kind <= D::WALL15)); }

// The bounds are strict, so a point exactly on an edge misses. With left 100 and size 50, x = 100
// and x = 150 miss, while 101 to 149 hit.
bool inside(float left, float top, int size, int x, int y) {
    return left < float(x) && float(x) < left + float(size) && top < float(y) && float(y) < top + float(size);
}

// Keeps only the first copy of each value and keeps the order, so core.found stays in discovery
// order.
template <class T>
void dedupe(std::vector<T>& list) {
    std::vector<T> out;
    for (const T& v : list)
        if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
    list = std::move(out);
}

}  // namespace

PlayPolicy EndurBoard::playPolicy() {
    PlayPolicy p;
    // Three cascade banners, chosen by the size of the cascade: 15, 25 and 45.
    p.cascades = {{15, "txt_excellent.png", 100}, {25, "txt_rampage.png", 500}, {45, "txt_unstoppable.png", 1000}};
    p.exactCascade = false;
    p.chainSoundByDepth = false;
    return p;
}

BoardRules EndurBoard::rules() {
    BoardRules r;
    // Cleared cells turn into USED rather than EMPTY. That is how the board holds places that stay
    // dead.
    r.clearedBecomes = D::USED;
    r.crossPassesThrough = D::USED;
    r.randomHistory = 4;
    r.noScorePopup = D::USED;
    r.noSpecialSkipsCleared = true;
    r.mode = D::ENDUR;
    return r;
}

// Returns an empty string when the level can be played. Otherwise it returns the first reason
// found, after the level rows have been flattened into a single cell list. Index 0 must be
// unplayable, because findAllSameType walks down only to index 1.
std::string EndurBoard::refusal(const LevelDescriptor& level) {
    std::vector<D> data;
    for (const auto& row : level.DATA) data.insert(data.end(), row.begin(), row.end());
    if (data.size() != std::size_t(Board::size)) return "the board has " + std::to_string(data.size()) + " cells";
    if (playable(data[0])) return "index 0 is a playable cell";
    for (int i = 0; i < Board::size; ++i)
        if (data[std::size_t(i)] == D::LIGHTNING) return "a lightning cell at index " + std::to_string(i);
    for (D s : level.SPECIALS)
        if (s == D::LIGHTNING) return "lightning among the level's specials";
    int n = int(level.BLOCKS.size());
    if (n == 0) return "no colours";
    for (D colour : level.BLOCKS)
        if (endur::ButtonPool::column(colour) < 0) return "no colour button for " + colour.name();
    // A cell whose square meets a button's would take the button's clicks.
    const float left = float(buttonX(n, 0)), right = float(buttonX(n, n - 1) + endur::Button::SIZE);
    for (int i = 0; i < Board::size; ++i) {
        if (!playable(data[std::size_t(i)])) continue;
        float x = Block::xOf(i), y = Block::yOf(i);
        bool across = x < right && x + Block::dim > left;
        if (across && y < float(BUTTON_Y + endur::Button::SIZE) && y + Block::dim > float(BUTTON_Y))
            return "playable cell " + std::to_string(i) + " under the colour buttons";
    }
    return {};
}

EndurBoard::EndurBoard(EndurHost& host, std::shared_ptr<BlockPool> bp, std::shared_ptr<endur::ButtonPool> btp,
                       std::shared_ptr<Random> random, D zone, LevelContext context)
    : PlayDriver(random, playPolicy(), context), core(host, std::move(bp), random, rules(), context), host(host), btp(std::move(btp)) {
    core.zone = zone;
}

// ---- building ----

void EndurBoard::loadEndur(const std::vector<D>& data, const std::vector<D>& colours, bool tiledTwice) {
    // A colour with no button from the pool is left out of buttons. Its cells still clear, but
    // they charge nothing.
    doubleTiled = tiledTwice;
    buttons.clear();
    mount.clear();
    const int n = int(colours.size());
    for (int i = 0; i < n; ++i)
        if (auto b = btp->get(colours[std::size_t(i)], buttonX(n, i), BUTTON_Y))
            buttons[colours[std::size_t(i)].idx] = b;
    core.buildCells(data);
    getHint();
    // Random cells are re-rolled until getHint finds a group. After MAX_TRIES re-rolls the board
    // is kept anyway, with a warning. Walls and specials are never re-rolled.
    for (int tries = 0; !core.hB1; ++tries) {
        if (tries == Board::MAX_TRIES) {
            tavix::Log::warn("no group on the endurance board after " + std::to_string(Board::MAX_TRIES) +
                             " re-rolled cells");
            break;
        }
        auto c = cell(random->nextInt(Board::size - 1));
        if (c && !c->wall && !c->special) core.ReplaceBlockInGrid(c->pos, D::RANDOM);
        getHint();
    }
    core.back.clear();
    core.mount.clear();
    const auto& underlay = core.bp->tiles->zoneArr[Tiles::WALL_BG2];
    for (int i = 0; i < Board::size; ++i) {
        const Block& b = *core.grid[std::size_t(i)];
        if (b.wall) continue;
        // Every non-wall cell gets a WALL_BG2 underlay view. The count of these views becomes the
        // number of tiles left.
        auto view = std::make_shared<ImageView>(underlay, i, Tiles::WALL_BG2, b.x, b.y);
        view->scale = 0.0f;
        core.back.push_back(view);
        // Everything starts at scale 0 and is queued for the mount animation: underlay views
        // first, then buttons, then non-EMPTY cells.
        mount.push_back(view);
    }
    for (auto& b : core.grid) b->Release();
    for (auto& [key, b] : buttons) {
        mount.push_back(b);
        b->scale = 0.0f;
    }
    for (auto& b : core.grid) {
        if (b->type != D::EMPTY) mount.push_back(b);
        b->scale = 0.0f;
    }
    Statistics& stats = context.statistics();
    stats.reset();
    stats.startWatch();
    int tiles = int(core.back.size());
    // For example, 40 underlay views on a double-tiled level give 80 tiles left.
    stats.initTilesLeft(doubleTiled ? tiles * 2 : tiles);
}

bool EndurBoard::start(const LevelDescriptor& level) {
    // A refused level stays refused, so the error is logged only once, not on every call.
    if (started) return true;
    if (refused) return false;
    if (std::string why = refusal(level); !why.empty()) {
        tavix::Log::error("endurance level " + level.LEVEL.name() + " refused: " + why);
        refused = true;
        return false;
    }
    std::vector<D> data;
    for (const auto& row : level.DATA) data.insert(data.end(), row.begin(), row.end());
    loadEndur(data, level.BLOCKS, level.DOUBLE_TILED);
    opening(core.zone);
    started = true;
    // The state becomes MOUNT only after the board is fully built, so clicks are refused until the
    // mount has run.
    core.STATE = State::MOUNT;
    return true;
}

// ---- input ----

void EndurBoard::mousePressed(int, int x, int y) {
    // All buttons under the point are checked first. After that, only the first enabled, non-wall,
    // non-USED cell under the point is notified.
    if (core.STATE != State::NULL_) return;
    for (auto& [key, b] : buttons)
        if (inside(b->x, b->y, BUTTON_HIT, x, y) && b->enabled) Notify(key, false);
    for (int i = 0; i < Board::size; ++i) {
        auto c = cell(i);
        if (c && !c->wall && c->type != D::USED && c->enabled && inside(c->x, c->y, Block::dim, x, y)) {
            Notify(i, true);
            return;
        }
    }
}

void EndurBoard::Notify(int key, bool onBoard) {
    // When onBoard is true, key is a cell index. Otherwise it is a colour's idx in buttons.
    // Nothing happens while a message box is up or a phase is running.
    if (Config::curMsg || core.STATE != State::NULL_) return;
    if (onBoard) {
        auto c = cell(key);
        if (!c || c->wall || c->mount_() || core.b1) return;
        // The sound plays before the use checks, so a click on a USED or disabled cell still
        // clicks.
        host.playSound("BUTTON");
        if (c->inuse || c->type == D::USED || !c->enabled) return;
        core.b1 = c;
        c->inuse = true;
        // b1 stays set until releaseButtons runs, and while it is set every further click is
        // refused.
        core.STATE = State::SWAP;
        return;
    }
    auto found = buttons.find(key);
    if (found == buttons.end()) return;
    auto button = found->second;
    if (button->mount_ || core.b1) return;
    host.playSound("BUTTON");
    if (!button->enabled) return;
    // bt1 marks the move as a button lightning. runSpecial and phaseFlicker then skip their usual
    // emptying and charging.
    bt1 = button;
    context.effects().Bonus(button->x + Block::half, button->y + Block::half);
    button->Reset();
    auto lightning = core.bp->get(D::LIGHTNING, 0, 0, 0);
    // If the pool has no lightning block, bt1 is left set, the button is reset and the state stays
    // NULL_.
    if (!lightning) return;
    lightning->setPosition(button->x, button->y);
    lightning->inuse = true;
    core.b1 = lightning;
    core.STATE = State::SWAP;
}

// This clears core.b1, which is what lets Notify accept the next click.
void EndurBoard::releaseButtons() {
    if (core.b1) core.b1->Release();
    core.b1 = nullptr;
}

// ---- groups and hint ----

void EndurBoard::searchAllDirections(Block& b) {
    b.found = true;
    for (D d : LRUD) {
        auto n = cell(b.neighbours[std::size_t(d.idx)]);
        if (!n || b.wall || n->wall || b.empty || !b.enabled || !n->enabled || !n->hasNeighbour(b.pos) ||
            (b.type.idx & n->type.idx) == 0)
            continue;
        core.found.push_back(n->pos);
    }
    dedupe(core.found);
}

// Flood-fills from b. Each pass searches every listed cell that is not yet found, and the passes
// repeat until a pass searches nothing. A group of fewer than 2 cells is dropped.
void EndurBoard::findMatches(const Block& b) {
    core.found = {b.pos};
    for (bool again = true; again;) {
        again = false;
        // The list grows while it is walked.
        for (std::size_t k = 0; k < core.found.size(); ++k) {
            auto c = cell(core.found[k]);
            if (c && !c->found) {
                searchAllDirections(*c);
                again = true;
            }
        }
    }
    std::vector<int> group = core.found;
    if (group.size() < 2) return;
    core.addAll(group);
    core.seq.addMatch(group);
    for (int i : group)
        if (auto c = cell(i)) host.updateSpecial(*c);
}

// The hint is the lowest-index ordinary cell with at least one matching neighbour. Every cell is
// released afterwards, because the search sets found flags.
void EndurBoard::getHint() {
    core.hB1 = nullptr;
    for (int i = 0; i < Board::size && !core.hB1; ++i) {
        auto c = cell(i);
        if (!c || c->wall || c->special || c->empty || c->type == D::EMPTY || c->type == D::USED) continue;
        core.found.clear();
        searchAllDirections(*c);
        if (!core.found.empty()) core.hB1 = c;
    }
    for (auto& c : core.grid)
        if (c) c->Release();
}

// ---- specials and charging ----

void EndurBoard::runSpecial(const std::shared_ptr<Block>& b) {
    if (!b) return;
    std::vector<int> list;
    if (!bt1) {
        b->executed = true;
        b->Empty();
        list.push_back(b->pos);
    }
    if (b->type == D::CLUSTER) {
        // Up to ten cells are added. A draw that finds no non-special cell is skipped.
        for (int k = 0; k < 10; ++k)
            if (auto c = core.findRandomNoSpecial(Board::size)) list.push_back(c->pos);
        core.addAll(list);
        core.seq.addCluster(list);
    } else if (b->type == D::SOLVE) {
        // Five further moves are played automatically: phaseChain clicks the hint cell each time
        // the board comes back idle.
        core.solvecount = 5;
        core.addAll(list);
        core.seq.addSolve(list);
    } else if (b->type == D::TORL) {
        auto line = core.getAllUntilWallUDLR(*b);
        list.insert(list.end(), line.begin(), line.end());
        core.addAll(list);
        core.seq.addTorl(list);
    } else if (b->type == D::BOM) {
        auto area = core.areaAround(b->pos);
        list.insert(list.end(), area.begin(), area.end());
        core.addAll(list);
        core.seq.addBomb(list);
    } else if (b->type == D::SHUFFLE) {
        core.seq.addShuffle(list);
    } else if (b->type == D::SWAPS) {
        core.seq.addSwaps(list);
    } else if (b->type == D::LIGHTNING && bt1) {
        core.ltp = bt1->type;
        findAllSameType(list, core.ltp);
        core.addAll(list);
        core.seq.addLightning(list);
    }
    for (int i : list)
        if (auto c = cell(i)) host.updateSpecial(*c);
    // The set grows while chained specials run: walk it by index, reading its length each time.
    for (std::size_t k = 0; k < core.sL.size(); ++k) {
        auto c = cell(core.sL[k]);
        if (!c) continue;
        // Lightning, shuffle and swaps specials caught in a chain lose their special flag instead
        // of running.
        if (c->type == D::LIGHTNING || c->type == D::SHUFFLE || c->type == D::SWAPS) {
            c->special = false;
        } else if ((c->type == D::TORL || c->type == D::BOM || c->type == D::CLUSTER) && !c->executed) {
            // The recursion ends because each run sets executed on its block, unless bt1 is set.
            runSpecial(c);
        }
    }
}

// Walks from the top index down to 1 and marks each match found. Returns whether any cell matched.
bool EndurBoard::findAllSameType(std::vector<int>& list, D kind) {
    bool any = false;
    for (int i = Board::size - 1; i >= 1; --i) {
        auto c = cell(i);
        if (c && c->type == kind) {
            c->found = true;
            list.push_back(i);
            any = true;
        }
    }
    return any;
}

// Only a clicked SHUFFLE, SWAPS or CLUSTER is handled here. Its cell is re-rolled and reported
// through made. SHUFFLE and SWAPS also switch the state, and that stops phaseSwap from going to
// CHAIN.
void EndurBoard::findSpecials() {
    auto& b1 = core.b1;
    if (!b1) return;
    if (b1->type != D::SHUFFLE && b1->type != D::SWAPS && b1->type != D::CLUSTER) return;
    core.ReplaceBlockInGrid(b1->pos, D::RANDOM);
    core.made.push_back({D::RANDOM, {b1->pos}, {}});
    if (b1->type == D::SHUFFLE) {
        core.STATE = State::SHUFFLE;
    } else if (b1->type == D::SWAPS) {
        swapscount = 0;
        core.STATE = State::SWAPS;
    }
}

void EndurBoard::parseBlock(int colourIdx, StepOutcome& step) {
    auto found = buttons.find(colourIdx);
    if (found == buttons.end()) return;
    auto& b = *found->second;
    // The test is for equality, so a button reports being charged only on the count that reaches
    // breakCount, not on later counts.
    if (b.addCount() == breakCount) step.charged.emplace_back(b.x + Block::half, b.y + Block::half);
}

void EndurBoard::checkTutorMessages(D level, int score) {
    // This runs only on LEVEL0, only once the board is mounted and only while it is idle. For
    // example, a score of 600 asks for pages 2, 3 and 4.
    if (!core.mounted || core.STATE != State::NULL_ || level != D::LEVEL0) return;
    if (score == 0) {
        host.showTutor(D::TUTOR_ED_0);
        host.showTutor(D::TUTOR_ED_1);
    }
    if (score > 250) host.showTutor(D::TUTOR_ED_2);
    if (score > 575) {
        host.showTutor(D::TUTOR_ED_3);
        host.showTutor(D::TUTOR_ED_4);
    }
}

// ---- phases ----

void EndurBoard::update(int delta) {
    step(delta);
    // A click has one hint cell.
    timers(delta, core.mounted && started, core.STATE, [this](bool on) {
        if (core.hB1) core.hB1->Flash(on);
    }, core.back);
    for (auto& v : core.back) v->update(delta);
    for (auto& c : core.grid)
        if (c) c->update(delta);
    for (auto& [key, b] : buttons) b->update(delta);
}

// Each frame runs one phase step. ENDED reports the result and drops to NULL_, so levelEnded is
// called once.
void EndurBoard::step(int delta) {
    switch (core.STATE) {
    case State::MOUNT: stepMount(mount, core); break;
    case State::SWAP: phaseSwap(); break;
    case State::CHAIN: phaseChain(); break;
    case State::FLICKER: phaseFlicker(); break;
    case State::DOFLICKER: phaseDoFlicker(); break;
    case State::DROP: phaseDrop(); break;
    case State::TRANSFORM: phaseTransform(); break;
    case State::SHUFFLETAB: phaseShuffleTab(); break;
    case State::SHUFFLE: phaseShuffle(); break;
    case State::SWAPS: phaseSwaps(); break;
    case State::FLICKERBONUS: stepFlickerBonus(core, host); break;
    case State::ENDANIM: stepEndAnim(mount, core, delta); break;
    case State::ENDED:
        host.levelEnded(gameOver);
        core.STATE = State::NULL_;
        break;
    default: break;
    }
}

void EndurBoard::phaseSwap() {
    auto b1 = core.b1;
    // The step waits until b1 has stopped moving, for example a button's lightning still flying to
    // its place.
    if (!b1 || b1->moving) return;
    // The state is set to NULL_ first, so a SHUFFLE or SWAPS state set by findSpecials can be told
    // apart afterwards.
    core.STATE = State::NULL_;
    core.sL.clear();
    core.seq.reset();
    findMatches(*b1);
    if (b1->special) runSpecial(b1);
    findSpecials();
    if (core.STATE != State::SHUFFLE && core.STATE != State::SHUFFLETAB && core.STATE != State::SWAPS) {
        findSpecials();
        core.STATE = State::CHAIN;
    }
    // The re-rolls that findSpecials recorded in made are shown whichever phase comes next.
    showMade(core.made, host);
}

void EndurBoard::phaseChain() {
    Statistics& stats = context.statistics();
    // A queued sequence means cells are waiting to clear. The banner and the biggest-cascade count
    // use its cell count.
    if (core.seq.size() > 0) {
        int n = int(core.sL.size());
        cascadeBanner(core.zone, n);
        stats.setBiggestCascade(n);
        core.STATE = State::FLICKER;
        return;
    }
    if (stats.tilesLeft != 0) {
        getHint();
        // No group is left: the board transforms instead of waiting for a click.
        if (!core.hB1) {
            core.STATE = State::TRANSFORM;
            return;
        }
        core.sL.clear();
        core.seq.reset();
        if (host.freeBonus()) {
            core.STATE = State::FLICKERBONUS;
            return;
        }
        for (auto& c : core.grid)
            if (c && c->mount_()) return;
        releaseButtons();
        bt1 = nullptr;
        core.STATE = State::NULL_;
        if (core.solvecount != 0) {
            core.solvecount -= 1;
            // For example, after a SOLVE the count goes 5 → 4 → … → 0, with one automatic click on
            // the hint cell each time.
            Notify(core.hB1->pos, true);
        }
        return;
    }
    // With no tiles left, the cells and underlays are queued for the end animation.
    for (auto& c : core.grid)
        if (c && c->type != D::EMPTY) mount.push_back(c);
    for (auto& v : core.back) mount.push_back(v);
    banner(core.zone, "txt_cleared.png");
    core.STATE = State::ENDANIM;
}

void EndurBoard::phaseFlicker() {
    StepOutcome step;
    step.tiles = core.setTiles(doubleTiled);
    step.chain = chainSound(0);
    for (int i : core.sL) {
        auto c = cell(i);
        if (!c) continue;
        // A button lightning does not charge the colour buttons. Specials keep their cell so that
        // they can run.
        if (!bt1) parseBlock(c->type.idx, step);
        if (!c->special) c->Empty();
    }
    showStep(core, core.scoreSequence(std::move(step)), context.effects(), host);
    core.STATE = State::DOFLICKER;
}

void EndurBoard::phaseDoFlicker() {
    // This step returns until the flicker has finished.
    if (flickering(core)) return;
    for (int i : core.sL)
        if (auto c = cell(i)) c->Flash(false);
    core.gravity();
    // Nothing falls in: the places left at the top of each stretch are dead from now on.
    for (int i = 0; i < Board::size; ++i)
        if (auto c = cell(i); c && c->empty) core.ReplaceBlockInGrid(i, D::USED);
    // Releasing every cell resets the marks left by the searches before the next drop.
    for (auto& c : core.grid) c->Release();
    flickercount = 0;
    dropping = true;
    core.STATE = State::DROP;
}

void EndurBoard::phaseDrop() {
    // This step returns while cells are still falling.
    if (falling(core)) return;
    // Clearing wakes the frozen neighbours.
    for (int i : core.sL) {
        auto c = cell(i);
        if (!c) continue;
        for (D d : LRUD)
            if (auto n = cell(c->neighbours[std::size_t(d.idx)])) n->enabled = true;
    }
    core.sL.clear();
    core.seq.reset();
    // Going back to CHAIN checks for more queued matches or ends the move.
    core.STATE = State::CHAIN;
}

// USED cells are re-rolled in a random order. Each pick is removed from the list, so every USED
// cell is re-rolled exactly once. Every other non-wall cell is disabled. The game is over if,
// after this, no non-wall cell is enabled.
void EndurBoard::phaseTransform() {
    std::vector<int> used;
    for (auto& c : core.grid) {
        if (!c) continue;
        if (c->type == D::USED) used.push_back(c->pos);
        else if (!c->wall && c->enabled) c->enabled = false;
    }
    while (!used.empty()) {
        std::size_t pick = std::size_t(random->nextInt(int(used.size())));
        int index = used[pick];
        used.erase(used.begin() + std::ptrdiff_t(pick));
        core.ReplaceBlockInGrid(index, D::RANDOM);
    }
    gameOver = std::none_of(core.grid.begin(), core.grid.end(),
                            [](const auto& c) { return c && !c->wall && c->enabled; });
    core.sL.clear();
    core.seq.reset();
    core.STATE = gameOver ? State::ENDANIM : State::SHUFFLETAB;
}

void EndurBoard::phaseShuffleTab() {
    auto& back = core.back;
    // The first call starts the swaps and returns. Later calls wait for them to finish.
    if (!shuffledtab) {
        shuffletab.clear();
        const int n = int(back.size());
        // The last tile never takes part.
        for (int t = 0; t < 100 && n >= 2; ++t) {
            int a = random->nextInt(n - 1);
            int b = random->nextInt(n - 1);
            // The values are copied before either tile changes, because ta.pos is overwritten
            // before tb takes va.pos.
            struct Copy {
                int pos, idx;
                bool inuse;
            } va{back[std::size_t(a)]->pos, back[std::size_t(a)]->idx, back[std::size_t(a)]->inuse},
                vb{back[std::size_t(b)]->pos, back[std::size_t(b)]->idx, back[std::size_t(b)]->inuse};
            // Tiles already swapped in this shuffle are in use and are skipped, so each tile moves
            // at most once. Two WALL_BG0 tiles are never swapped with each other.
            if (va.pos == vb.pos || va.inuse || vb.inuse || (va.idx == Tiles::WALL_BG0 && vb.idx == Tiles::WALL_BG0))
                continue;
            shuffletab.push_back(a);
            shuffletab.push_back(b);
            auto& ta = *back[std::size_t(a)];
            auto& tb = *back[std::size_t(b)];
            ta.pos = vb.pos;
            ta.inuse = true;
            ta.moveTo(Block::xOf(vb.pos), Block::yOf(vb.pos));
            tb.pos = va.pos;
            tb.inuse = true;
            tb.moveTo(Block::xOf(va.pos), Block::yOf(va.pos));
        }
        shuffledtab = true;
        return;
    }
    for (int k : shuffletab)
        if (back[std::size_t(k)]->moving) return;
    shuffledtab = false;
    // Once every moved tile has arrived, its in-use mark is cleared and the board goes to DROP.
    for (int k : shuffletab) back[std::size_t(k)]->inuse = false;
    core.STATE = State::DROP;
}

void EndurBoard::phaseShuffle() {
    if (!shuffled) {
        shuffle.clear();
        // There are 100 attempts. A draw that gives no cell or a disabled cell is skipped.
        // SwapInMemory exchanges the cells' positions first, so moveTo sends each cell to its new
        // place.
        for (int t = 0; t < 100; ++t) {
            auto a = core.findRandom(Board::size);
            auto b = core.findRandom(Board::size);
            if (!a || !b || !a->enabled || !b->enabled) continue;
            a->inuse = true;
            b->inuse = true;
            shuffle.push_back(a->pos);
            shuffle.push_back(b->pos);
            core.SwapInMemory(a->pos, b->pos);
            a->moveTo(Block::xOf(a->pos), Block::yOf(a->pos));
            b->moveTo(Block::xOf(b->pos), Block::yOf(b->pos));
        }
        shuffled = true;
        return;
    }
    bool moving = false;
    for (int i : shuffle)
        if (auto c = cell(i)) {
            c->inuse = false;
            moving = moving || c->moving;
        }
    // inuse is cleared on every poll, but the board leaves SHUFFLE only when none of the swapped
    // cells is moving.
    if (moving) return;
    shuffled = false;
    core.STATE = State::DROP;
}

void EndurBoard::phaseSwaps() {
    // The whole re-roll runs in one frame. It aims for 10 cells, but no more than MAX_TRIES draws,
    // and cells in a chain, empty cells, walls and specials are skipped.
    for (int tries = 0; swapscount < 10; ++tries) {
        if (tries == Board::MAX_TRIES) {
            tavix::Log::warn("the swaps special re-rolled only " + std::to_string(swapscount) + " cells after " +
                             std::to_string(Board::MAX_TRIES) + " tries");
            break;
        }
        auto c = cell(random->nextInt(Board::size - 1));
        if (!c || c->wall || c->chained || c->empty || c->special) continue;
        core.ReplaceBlockInGrid(c->pos, D::RANDOM);
        swapscount += 1;
    }
    core.STATE = State::DROP;
}

// ---- drawing ----

void EndurBoard::render(const std::shared_ptr<tavix::Image>& shadow) {
    for (auto& v : core.back) v->render();
    for (auto& c : core.grid)
        if (c) c->render();
    for (auto& [key, b] : buttons) {
        // Each button's shadow is drawn before the button, offset by -2, +56 from its mount
        // position.
        if (shadow) shadow->draw(b->mtX - 2, b->mtY + 56);
        b->render();
    }
}

}  // namespace kx
