/*
 * Runs the puzzle mode as a phase machine that advances once per frame over a Board built on every
 * enter with the puzzle's rules. update hands each frame to the shared driver, whose board
 * callback runs phaseStep and then steps every view and cell. phaseStep dispatches on STATE: a
 * swap is committed at once and goes to CHAIN. CHAIN loops through FLICKER, DOFLICKER and DROP
 * while runs remain, then decides whether the board is cleared. The complete, gameOver and cleared
 * flags carry that outcome from CHAIN to the input handlers and to ENDED, where it is posted.
 */
#include "kx/games/puzzle/Puzzle.h"

#include <string>

#include "kx/data/Config.h"
#include "kx/data/Statistics.h"
#include "kx/data/persist/profiles/Profiles.h"
#include "kx/games/GameBoardHost.h"
#include "kx/games/StepShow.h"
#include "kx/games/effects/Effects.h"
#include "org/brenlo/tavix/state/StateBasedGame.h"

namespace kx {

BoardRules Puzzle::rules() {
    BoardRules r;
    r.clearedBecomes = D::EMPTY;
    r.crossPassesThrough = D::EMPTY;
    r.noScorePopup = D::NULL_;
    r.matchTutorials = false;
    r.solveAndClusterAct = false;
    r.swappedShuffleRerolls = false;
    r.mode = D::PUZZLE;
    return r;
}

PlayPolicy Puzzle::playPolicy() { return {}; }

// Unlike the match-three default, this default host gets no callback for gathered cells.
Puzzle::Puzzle(std::shared_ptr<BoardHost> host, std::shared_ptr<Random> random, LevelContext context)
    : PlayDriver(std::move(random), playPolicy(), context),
      host(host ? std::move(host) : std::make_shared<GameBoardHost>(nullptr, context)) {}

Puzzle::~Puzzle() = default;

void Puzzle::enter(tavix::GameContainer&, tavix::StateBasedGame& game) {
    const LevelDescriptor& level = game.level;
    hud = std::make_unique<Hud>(game, nullptr, context);
    // Marks each of the level's new sins complete in the profile, when there is one, on every
    // entry.
    if (Profiles* profiles = context.profiles())
        for (D sin : level.NEW_SINS) profiles->setAchSinsComplete(sin);
    hud->bonus_count = 0;
    hud->Bonus(game);
    context.effects().reset(level.ZONE, true);
    // Builds the board from the display's pool, so the display must be made first; the zone can
    // only be set once the board exists.
    loadPuzzle(hud->pool, level.DATA, level.MOVES);
    board->zone = level.ZONE;
    // Runs the opening whether or not a message box is showing.
    opening(level.ZONE);
}

void Puzzle::loadPuzzle(std::shared_ptr<BlockPool> bp, const std::vector<std::vector<D>>& data, int moves) {
    // A fresh board on every entry: a restart in any phase leaves nothing of the last one behind.
    board = std::make_unique<Board>(*host, std::move(bp), random, rules(), context);
    // Resets the outcome flags and the cascade count, so a restart after a complete board accepts
    // clicks again.
    complete = gameOver = cleared = false;
    chaincount = 0;
    resetPlay();
    std::vector<D> cells;
    cells.reserve(Board::size);
    for (const auto& row : data) cells.insert(cells.end(), row.begin(), row.end());
    // buildCells must fill all Board::size slots, because the loops below and the update, render
    // and phase code dereference every grid entry without a check.
    board->buildCells(cells);

    Board& b = *board;
    const auto& underlay = b.bp->tiles->zoneArr[Tiles::WALL_BG2];
    for (int i = 0; i < Board::size; ++i) {
        Block& c = *b.grid[std::size_t(i)];
        if (!c.wall) {
            auto view = std::make_shared<ImageView>(underlay, i, Tiles::WALL_BG2, c.x, c.y);
            // Views and cells start at scale 0 and grow as stepMount flies them in; each non-wall
            // cell gets one underlay view.
            view->scale = 0.0f;
            b.back.push_back(view);
            b.mount.push_back(view);
        }
        c.Release();
    }
    // EMPTY cells never fly: their picture is transparent.
    for (auto& c : b.grid) {
        if (c->type != D::EMPTY) b.mount.push_back(c);
        c->scale = 0.0f;
    }
    Statistics& stats = context.statistics();
    // Restarts the level's statistics with the clock running and sets moves as the budget that
    // each swap draws on.
    stats.reset();
    stats.startWatch();
    stats.initMovesLeft(moves);
    b.STATE = State::MOUNT;
}

void Puzzle::checkTutorMessages(const LevelDescriptor& level) {
    // Queues the pages only on the first level, once the board has mounted and idles, and before
    // anything is scored; the check runs every frame.
    if (!board || !board->mounted || board->STATE != State::NULL_ || level.LEVEL != D::LEVEL0 ||
        context.statistics().score != 0)
        return;
    for (D page : {D::TUTOR_PZ_0, D::TUTOR_PZ_1, D::TUTOR_PZ_2, D::TUTOR_PZ_3, D::TUTOR_PZ_4}) host->showTutor(page);
}

void Puzzle::update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) {
    frame(
        context, container, game, delta, hud.get(), phase(), [&] { checkTutorMessages(game.level); },
        [&] { updateBoard(delta, game.level); });
}

void Puzzle::updateBoard(int delta, const LevelDescriptor& level) {
    if (!board) return;
    phaseStep(level, delta);
    // No timers: the underlay never breaks and the puzzle gives no hint, so neither the wave nor the hint runs.
    for (auto& v : board->back) v->update(delta);
    for (auto& c : board->grid) c->update(delta);
}

void Puzzle::render(tavix::GameContainer& container, tavix::StateBasedGame& game, tavix::Graphics& g) {
    draw(context, container, game, g, hud.get(), phase(), [&] {
        if (!board) return;
        for (auto& v : board->back) v->render();
        for (auto& c : board->grid) c->render();
    });
}

void Puzzle::pause(D) { pausePlay(context); }

void Puzzle::resume(D zone) { resumePlay(context, zone); }

void Puzzle::mousePressed(int button, int x, int y) {
    // After a clear within the budget, clicks and drags are dropped until loadPuzzle resets
    // complete.
    if (board && !complete) board->mousePressed(button, x, y);
}

void Puzzle::mouseDragged(int oldx, int oldy, int newx, int newy) {
    if (board && !complete) board->mouseDragged(oldx, oldy, newx, newy);
}

// A tile is any non-wall cell, and cleared cells become EMPTY walls, so an all-wall grid means the
// board is cleared.
bool Puzzle::tileLeft() const {
    for (const auto& c : board->grid)
        if (!c->wall) return true;
    return false;
}

void Puzzle::phaseStep(const LevelDescriptor& level, int delta) {
    Board& b = *board;
    Statistics& stats = context.statistics();
    switch (b.STATE) {
    case State::MOUNT: stepMount(b.mount, b); break;

    case State::SWAP: {
        // Waits until both selected cells are present and have stopped sliding.
        if (!b.b1 || !b.b2 || b.b1->moving || b.b2->moving) break;
        // Held here: finding the shapes may replace the swapped cells in the grid.
        auto b1 = b.b1, b2 = b.b2;
        b.STATE = State::NULL_;
        b.SwapInMemory(b1->pos, b2->pos);
        // Charges the move before any run is looked for, so a swap that clears nothing still costs
        // one.
        stats.setMovesLeft(-1);
        b.sL.clear();
        b.seq.reset();
        // Each special acts with its partner first; then runs through both swapped cells and the
        // specials they form are found.
        if (b1->special) b.runSpecial(b1, b2);
        if (b2->special) b.runSpecial(b2, b1);
        b.findMatch(*b1);
        b.findMatch(*b2);
        b.findSpecials();
        showMade(b.made, *host);
        chaincount = 0;
        // The swap stands whether or not it made a run.
        b.STATE = State::CHAIN;
        break;
    }

    case State::CHAIN:
        // chaincount is only counted here; the puzzle shows no cascade banner.
        if (b.seq.size() > 0) {
            chaincount++;
            b.STATE = State::FLICKER;
            break;
        }
        b.drop.clear();
        b.sL.clear();
        gameOver = false;
        // Example: if movesLeft is 0 when the last tile goes, the board is complete and flies out
        // under the banner; at -1 it ends as a game over with nothing added to the fly-out list.
        cleared = !tileLeft();
        if (cleared && stats.movesLeft >= 0) complete = true;
        if (cleared && complete) {
            for (auto& c : b.grid)
                if (c->type != D::EMPTY) b.mount.push_back(c);
            for (auto& v : b.back) b.mount.push_back(v);
            banner(level.ZONE, "txt_cleared.png");
            b.STATE = State::ENDANIM;
        } else if (cleared) {
            gameOver = true;
            b.STATE = State::ENDANIM;
        } else {
            // With tiles left, the board idles only once no cell is flying in; until then the
            // return keeps CHAIN for the next frame.
            for (const auto& c : b.grid)
                if (c->mount_()) return;
            b.releaseButtons();
            b.STATE = State::NULL_;
        }
        break;

    case State::FLICKER: {
        StepOutcome step;
        step.chain = chainSound(chaincount);
        for (int p : b.sL)
            if (auto c = b.cell(p); c && !c->special) c->Empty();
        showStep(b, b.scoreSequence(std::move(step)), context.effects(), *host);
        b.STATE = State::DOFLICKER;
        break;
    }

    case State::DOFLICKER:
        if (flickering(b)) break;
        b.drop.clear();
        for (std::size_t k = 0; k < b.sL.size(); ++k) {
            int p = b.sL[k];
            auto c = b.cell(p);
            if (!c) continue;
            c->Flash(false);
            // A cross leaves the EMPTY walls it passed in the set; they have no stretch of their own.
            if (c->wall) continue;
            // Instead of whole-board gravity, the fall is worked out for each cleared cell from
            // the nodes below and above it.
            int top = b.getNodeFromBlock(p, D::UP);
            b.calculateEmptyTransitions(b.getNodeFromBlock(p, D::DOWN));
            b.calculateNotEmptyTransitions(top);
            b.calculateMemory(top);
        }
        for (auto& c : b.grid)
            if (c->empty) c->setImage(b.bp->tiles->tileArr[Tiles::EMPTY]);
        flickercount = 0;
        dropping = true;
        b.STATE = State::DROP;
        break;

    case State::DROP:
        if (falling(b)) break;
        // As in match-three, the settled board is searched for runs again, and CHAIN decides
        // whether to flash, idle or end.
        b.refill();
        for (auto& c : b.grid) c->Release();
        b.sL.clear();
        b.seq.reset();
        b.findAllMatches();
        b.STATE = State::CHAIN;
        break;

    case State::ENDANIM: stepEndAnim(b.mount, b, delta); break;

    case State::ENDED:
        // gameOver decides which result is posted; setting NULL_ makes it post only once.
        stats.postRender(level, gameOver);
        b.STATE = State::NULL_;
        break;

    default:
        break;
    }
}

}  // namespace kx
