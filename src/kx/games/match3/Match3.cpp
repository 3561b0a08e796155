/*
 * Runs the match-three play state as a phase machine that advances once per frame over a Board
 * that is rebuilt on every enter and filled on start. update hands each frame to the shared
 * driver, whose board callback calls step, and step dispatches on the board's STATE to one step
 * method. Each step method either waits for an animation (sliding, flashing, falling, removing) or
 * sets the next STATE. A swap goes to CHAIN or to RESWAP. CHAIN loops through FLICKER, DOFLICKER
 * and DROP while runs remain, then settles into idle, the bonus offer, the five-cell removal or
 * the fly-out. The chaincount, removing and shuffled members carry state across the frames of one
 * phase.
 */
#include "kx/games/match3/Match3.h"

#include <algorithm>
#include <variant>

#include "kx/data/Config.h"
#include "kx/data/Statistics.h"
#include "kx/games/GameBoardHost.h"
#include "kx/games/StepShow.h"
#include "kx/games/effects/Effects.h"
#include "org/brenlo/tavix/state/StateBasedGame.h"
#include "org/brenlo/tavix/util/Log.h"

namespace kx {

namespace {

/// Cells cleared at random from a board without moves.
constexpr int REMOVED_CELLS = 5;
/// Tries of the shuffle special's exchanges.
constexpr int SHUFFLE_TRIES = 100;

// Joins the rows end to end in row order into the flat list that loadMatch3 takes; rows of unequal
// length are joined as they stand.
std::vector<D> flatten(const std::vector<std::vector<D>>& rows) {
    std::vector<D> data;
    for (const auto& row : rows) data.insert(data.end(), row.begin(), row.end());
    return data;
}

}  // namespace

PlayPolicy Match3::playPolicy() {
    PlayPolicy p;
    // The counts 4, 8 and 12 are met by chaincount, which stepChain passes to cascadeBanner on
    // every clearing step of a move.
    p.cascades = {{4, "txt_excellent.png", 100}, {8, "txt_rampage.png", 500}, {12, "txt_unstoppable.png", 1000}};
    p.exactCascade = true;
    return p;
}

Match3::Match3(std::shared_ptr<Random> given, std::shared_ptr<BoardHost> givenHost, LevelContext context)
    : PlayDriver(std::move(given), playPolicy(), context), host(std::move(givenHost)) {
    // The default host is built here, after the base constructor, because its callback captures
    // this to reach hud_. The check inside the callback matters: hud_ is only made on enter, so
    // cells gathered before the first entry are not counted.
    if (!host) {
        // Every gathered cell counts towards the bonus offer of the display of the current entry.
        host = std::make_shared<GameBoardHost>(
            [this](const Block& cell) {
                if (hud_) hud_->updateSpecial(cell);
            },
            context);
    }
}

// True only when the board exists and its cell at b->pos is this very object, compared by pointer;
// a non-null cell that has been replaced at that index fails.
bool Match3::onBoard(const std::shared_ptr<Block>& b) const { return b && board_ && board_->cell(b->pos) == b; }

// ---- lifecycle ----

void Match3::enter(tavix::GameContainer&, tavix::StateBasedGame& game) {
    // Made before the board, because the board is built from the display's pool.
    hud_ = std::make_unique<Hud>(game, nullptr, context);
    hud_->init(game);
    hud_->bonus_count = 0;
    hud_->Bonus(game);
    // A new board also drops what a restart in any phase could leave: selection, hint cells, lists, the
    // lightning's long flicker.
    board_ = std::make_unique<Board>(*host, hud_->pool, random, BoardRules{}, context);
    board_->zone = game.level.ZONE;
    board_->locksAnimation = Config::getInstance().getAnimation("LOCKS");
    // Resets everything that start and the phases read; started set to false lets the next start
    // load the board again.
    shuffle.clear();
    chaincount = 0;
    started = removing = shuffled = false;
    resetPlay();
    context.effects().reset(game.level.ZONE, true);
    // NULL_ keeps step idle until start sets MOUNT.
    board_->STATE = State::NULL_;
}

void Match3::start(tavix::StateBasedGame& game) {
    // Loads at most once per entry; before any enter there is no board to load.
    if (started || !board_) return;
    const LevelDescriptor& level = game.level;
    board_->loadMatch3(flatten(level.DATA), level.DOUBLE_TILED);
    board_->checkTutorMessages(level.LEVEL, context.statistics().score);
    if (Profiles* profiles = context.profiles()) profiles->showMessage(level.STORY_BEFORE);
    // The opening is skipped while Config::curMsg is set.
    if (!Config::curMsg) opening(level.ZONE);
    started = true;
    board_->STATE = State::MOUNT;
}

void Match3::pause(D) { pausePlay(context); }

void Match3::resume(D zone) { resumePlay(context, zone); }

void Match3::mousePressed(int button, int x, int y) {
    if (board_) board_->mousePressed(button, x, y);
}

void Match3::mouseDragged(int oldx, int oldy, int newx, int newy) {
    if (board_) board_->mouseDragged(oldx, oldy, newx, newy);
}

// ---- the frame ----

void Match3::update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) {
    // The first callback checks the tutorial pages. The second advances the phase, runs the
    // driver's timers with the hint flash, then updates every view and cell, so motion that a
    // phase step starts begins in the same frame.
    frame(
        context, container, game, delta, hud_.get(), phase(),
        [&] {
            if (board_) board_->checkTutorMessages(game.level.LEVEL, context.statistics().score);
        },
        [&] {
            if (!board_) return;
            Board& b = *board_;
            step(game, delta);
            // Hint cells may have been cleared or replaced since they were chosen.
            timers(delta, b.mounted && started, b.STATE, [&](bool on) {
                for (auto& c : {b.hB1, b.hB2})
                    if (onBoard(c)) c->Flash(on);
            }, b.back);
            for (auto& v : b.back) v->update(delta);
            // Until start the grid holds no cells.
            for (auto& c : b.grid)
                if (c) c->update(delta);
            for (auto& v : b.locks) v->update(delta);
        });
}

void Match3::render(tavix::GameContainer& container, tavix::StateBasedGame& game, tavix::Graphics& g) {
    // Drawn in layers: underlay views first, then cells, then locks on top.
    draw(context, container, game, g, hud_.get(), phase(), [&] {
        if (!board_) return;
        for (auto& v : board_->back) v->render();
        for (auto& c : board_->grid)
            if (c) c->render();
        for (auto& v : board_->locks) v->render();
    });
}

void Match3::step(tavix::StateBasedGame& game, int delta) {
    // Gives the current phase one step per frame; phases without a case, such as NULL_, do
    // nothing.
    switch (board_->STATE) {
    case State::MOUNT: stepMount(board_->mount, *board_); break;
    case State::SWAP: stepSwap(); break;
    case State::RESWAP: stepReswap(); break;
    case State::CHAIN: stepChain(game); break;
    case State::FLICKER: stepFlicker(game); break;
    case State::DOFLICKER: stepDoFlicker(); break;
    case State::DROP: stepDrop(); break;
    case State::REMOVE: stepRemove(); break;
    case State::SHUFFLE: stepShuffle(); break;
    case State::FLICKERBONUS: {
        HudOffer offer(hud_.get(), &game);
        stepFlickerBonus(*board_, offer);
        break;
    }
    case State::ENDANIM: stepEndAnim(board_->mount, *board_, delta); break;
    case State::ENDED:
        // Posted as no game over, then set to NULL_ so that the result is handed over only once.
        context.statistics().postRender(game.level, false);
        board_->STATE = State::NULL_;
        break;
    default: break;
    }
}

// ---- the phases ----

void Match3::stepSwap() {
    Board& b = *board_;
    // If either selected cell is gone, the swap is dropped and the board idles.
    if (!b.b1 || !b.b2) {
        b.releaseButtons();
        b.STATE = State::NULL_;
        return;
    }
    // Waits frame after frame until both cells stop sliding.
    if (b.b1->moving || b.b2->moving) return;
    // Cleared before evaluating so that a SHUFFLE set inside evaluateSwap can be seen and kept
    // below.
    b.STATE = State::NULL_;
    bool cleared = b.evaluateSwap();
    showMade(b.made, *host);
    if (b.STATE == State::SHUFFLE) return;
    // A swap that cleared something starts a new move at chaincount 0; one that did not is swapped
    // back.
    if (cleared) {
        chaincount = 0;
        b.STATE = State::CHAIN;
    } else {
        b.STATE = State::RESWAP;
    }
}

void Match3::stepReswap() {
    Board& b = *board_;
    context.effects().Dumb();
    // Swaps the grid slots back, then sends each cell to the screen place of its restored index;
    // in CHAIN the empty sequence then settles the board.
    if (b.b1 && b.b2) {
        b.SwapInMemory(b.b1->pos, b.b2->pos);
        for (auto& c : {b.b1, b.b2}) c->moveTo(Block::xOf(c->pos), Block::yOf(c->pos));
    }
    b.STATE = State::CHAIN;
}

void Match3::stepChain(tavix::StateBasedGame& game) {
    Board& b = *board_;
    Statistics& stats = context.statistics();
    // Each non-empty sequence is one cascade step of the move, counted, announced and recorded as
    // the biggest cascade so far.
    if (b.seq.size() > 0) {
        chaincount += 1;
        cascadeBanner(game.level.ZONE, chaincount);
        stats.setBiggestCascade(chaincount);
        b.STATE = State::FLICKER;
        return;
    }
    // Tiles are still left to break, so the move is over and the board settles.
    if (stats.tilesLeft != 0) {
        settle(game);
        return;
    }
    // Every tile is broken: everything flies out under the banner.
    for (auto& c : b.grid)
        if (c && c->type != D::EMPTY) b.mount.push_back(c);
    for (auto& v : b.back) b.mount.push_back(v);
    banner(game.level.ZONE, "txt_cleared.png");
    endWait = 0;
    b.STATE = State::ENDANIM;
}

void Match3::settle(tavix::StateBasedGame&) {
    Board& b = *board_;
    // findMove chooses the hint pair hB1 and hB2; with no pair the board gets the five-cell
    // removal.
    b.findMove();
    b.sL.clear();
    b.seq.reset();
    if (!b.hB1 || !b.hB2) {
        removeFive();
        return;
    }
    if (hud_ && hud_->free_bonus) {
        b.STATE = State::FLICKERBONUS;
        return;
    }
    // While any cell is still flying in, the return leaves STATE at CHAIN, so stepChain calls
    // settle again on the next frame.
    if (std::any_of(b.grid.begin(), b.grid.end(), [](const auto& c) { return c && c->mount_(); })) return;
    b.releaseButtons();
    b.STATE = State::NULL_;
    // While solvecount lasts, the hint pair is played as if the player had clicked both cells.
    if (b.solvecount > 0) {
        auto first = b.hB1, second = b.hB2;
        b.Notify(first->pos, false);
        b.Notify(second->pos, false);
        // A box or a closed tutorial page can stop the move: then it is not used up, and nothing stays selected.
        if (b.STATE == State::SWAP)
            b.solvecount -= 1;
        else
            b.releaseButtons();
    }
}

void Match3::removeFive() {
    Board& b = *board_;
    std::vector<int> eligible;
    for (int i = 0; i < Board::size - 1; ++i)
        if (auto c = b.cell(i); c && !c->wall && !c->chained && !c->empty) eligible.push_back(i);
    if (eligible.size() < std::size_t(REMOVED_CELLS))
        tavix::Log::warn("only " + std::to_string(eligible.size()) + " cells to clear on a board without moves");
    // sL was cleared in settle, so it counts only the cells picked here, and each pick is erased
    // from eligible so no index is drawn twice. Example: with 3 candidates the warning is logged
    // and all three are cleared; with 20, five distinct cells are drawn.
    while (b.sL.size() < std::size_t(REMOVED_CELLS) && !eligible.empty()) {
        auto pick = eligible.begin() + random->nextInt(int(eligible.size()));
        auto c = b.cell(*pick);
        c->Empty();
        c->startRemoving();
        b.add(*pick);
        eligible.erase(pick);
    }
    // Makes stepRemove wait for the removal animations before the board falls.
    removing = true;
    b.STATE = State::REMOVE;
}

void Match3::stepFlicker(tavix::StateBasedGame& game) {
    Board& b = *board_;
    StepOutcome step;
    // setTiles runs before any cell of the sequence is changed, using the level's double tiling.
    step.tiles = b.setTiles(game.level.DOUBLE_TILED);
    step.chain = chainSound(chaincount);
    for (int p : b.sL) {
        auto c = b.cell(p);
        if (!c) continue;
        // A chained cell loses its lock and stays; a special stays as it is; every other cell is
        // emptied.
        if (c->chained)
            b.RemoveLock(*c);
        else if (!c->special)
            c->Empty();
    }
    showStep(b, b.scoreSequence(std::move(step)), context.effects(), *host);
    b.STATE = State::DOFLICKER;
}

void Match3::stepDoFlicker() {
    Board& b = *board_;
    if (flickering(b)) return;
    // Put out before the passes move cells between indices.
    for (int p : b.sL)
        if (auto c = b.cell(p)) c->Flash(false);
    // gravity moves the surviving cells down, and every cell left empty then gets the empty
    // picture.
    b.gravity();
    const auto& emptyPicture = b.bp->tiles->tileArr[Tiles::EMPTY];
    for (auto& c : b.grid)
        if (c && c->empty) c->setImage(emptyPicture);
    flickercount = 0;
    dropping = true;
    b.STATE = State::DROP;
}

void Match3::stepDrop() {
    Board& b = *board_;
    if (falling(b)) return;
    // After the fall, refill fills the gaps and findAllMatches looks for runs the fall made. CHAIN
    // then flashes those runs as the next cascade step or settles the board.
    b.refill();
    for (auto& c : b.grid)
        if (c) c->Release();
    b.sL.clear();
    b.seq.reset();
    b.findAllMatches();
    b.STATE = State::CHAIN;
}

void Match3::stepRemove() {
    Board& b = *board_;
    // Works in two stages. First it waits until no picked cell is still playing its removal, then
    // clears the flag and yields the rest of the frame. On the next frame it empties the cells and
    // lets the board fall.
    if (removing) {
        for (int p : b.sL)
            if (auto c = b.cell(p); c && c->removing()) return;
        removing = false;
        return;
    }
    for (int p : b.sL)
        if (auto c = b.cell(p)) c->Empty();
    b.gravity();
    dropping = true;
    b.STATE = State::DROP;
}

void Match3::stepShuffle() {
    Board& b = *board_;
    // The exchanges are made only once per shuffle; shuffled stops later frames from making more
    // while the cells slide.
    if (!shuffled) {
        shuffle.clear();
        for (int k = 0; k < SHUFFLE_TRIES; ++k) {
            auto first = b.findRandom(Board::size);
            auto second = b.findRandom(Board::size);
            // A try that finds no cell is skipped, so fewer than SHUFFLE_TRIES exchanges may be
            // made.
            if (!first || !second) continue;
            first->inuse = true;
            second->inuse = true;
            // Indices are recorded before the swap; afterwards the same two indices hold the two
            // cells that now slide, so the list still finds them.
            shuffle.push_back(first->pos);
            shuffle.push_back(second->pos);
            b.SwapInMemory(first->pos, second->pos);
            for (auto& c : {first, second}) c->moveTo(Block::xOf(c->pos), Block::yOf(c->pos));
        }
        shuffled = true;
    }
    // inuse lasts only through the exchange loop, because it is cleared on every frame, including
    // the first.
    for (int i : shuffle)
        if (auto c = b.cell(i)) c->inuse = false;
    for (int i : shuffle)
        if (auto c = b.cell(i); c && c->moving) return;
    // DROP then refills and searches for runs the shuffle made before returning to CHAIN.
    shuffled = false;
    b.STATE = State::DROP;
}

}  // namespace kx
