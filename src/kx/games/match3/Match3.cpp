#include "kx/games/match3/Match3.h"

#include <algorithm>
#include <variant>

#include "kx/data/Config.h"
#include "kx/data/Statistics.h"
#include "kx/games/GameBoardHost.h"
#include "kx/games/effects/Effects.h"
#include "org/brenlo/tavix/state/StateBasedGame.h"
#include "org/brenlo/tavix/util/Log.h"

namespace kx {

namespace {

constexpr float CENTRE_X = 512.0f;
constexpr float CENTRE_Y = 384.0f;
constexpr int HINT_FRAMES = 41;
constexpr int BONUS_FRAMES = 50;
constexpr int REMOVED_CELLS = 5;

Effects* effects() { return Config::effects.get(); }

std::vector<D> flatten(const std::vector<std::vector<D>>& rows) {
    std::vector<D> data;
    for (const auto& row : rows) data.insert(data.end(), row.begin(), row.end());
    return data;
}

void banner(D zone, const char* image) {
    if (Effects* fx = effects()) fx->Message(zone, image, 550, 330);
}

}  // namespace

Match3::Match3(std::shared_ptr<Random> given, std::shared_ptr<BoardHost> givenHost)
    : random(given ? std::move(given) : Random::fromClock()), host(std::move(givenHost)) {
    if (!host) {
        // Every gathered cell counts towards the bonus offer of the display of the current entry.
        host = std::make_shared<GameBoardHost>([this](const Block& cell) {
            if (hud_) hud_->updateSpecial(cell);
        });
    }
}

bool Match3::onBoard(const std::shared_ptr<Block>& b) const { return b && board_ && board_->cell(b->pos) == b; }

// ---- lifecycle ----

void Match3::enter(tavix::GameContainer&, tavix::StateBasedGame& game) {
    hud_ = std::make_unique<Hud>(game);
    hud_->init(game);
    hud_->bonus_count = 0;
    hud_->Bonus(game);
    // A new board also drops what a restart in any phase could leave: selection, hint cells, lists, the
    // lightning's long flicker.
    board_ = std::make_unique<Board>(*host, Hud::bp, random);
    board_->zone = game.level.ZONE;
    board_->locksAnimation = Config::getInstance().getAnimation("LOCKS");
    shuffle.clear();
    chaincount = flickercount = bonuscount = hintcount = tilescount = 0;
    hintdelay = 10000;
    tiledelay = 30000;
    started = dropping = removing = shuffled = tilemount = false;
    HINTSTATE = TILESSTATE = State::NULL_;
    endWait = 0;
    if (Effects* fx = effects()) fx->reset(game.level.ZONE, true);
    board_->STATE = State::NULL_;
}

void Match3::start(tavix::StateBasedGame& game) {
    if (started || !board_) return;
    const LevelDescriptor& level = game.level;
    board_->loadMatch3(flatten(level.DATA), level.DOUBLE_TILED);
    board_->checkTutorMessages(level.LEVEL, Statistics::getInstance().score);
    if (Config::profiles) Config::profiles->showMessage(level.STORY_BEFORE);
    if (!Config::curMsg) {
        if (Effects* fx = effects()) fx->Mount(530, 400);
        banner(level.ZONE, "txt_go.png");
    }
    started = true;
    board_->STATE = State::MOUNT;
}

void Match3::pause(D) {
    Statistics& stats = Statistics::getInstance();
    if (stats.stopWatch_) stats.pauseWatch();
}

void Match3::resume(D zone) {
    if (Effects* fx = effects()) fx->reset(zone, true);
    Statistics& stats = Statistics::getInstance();
    if (stats.stopWatch_) stats.resumeWatch();
}

void Match3::mousePressed(int button, int x, int y) {
    if (board_) board_->mousePressed(button, x, y);
}

void Match3::mouseDragged(int oldx, int oldy, int newx, int newy) {
    if (board_) board_->mouseDragged(oldx, oldy, newx, newy);
}

// ---- the frame ----

void Match3::update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) {
    Statistics& stats = Statistics::getInstance();
    if (Effects* fx = effects()) fx->updateBack(delta);
    if (board_) {
        board_->checkTutorMessages(game.level.LEVEL, stats.score);
        if (!(board_->STATE == State::NULL_ && stats.postRender_)) {
            step(game, delta);
            timers(delta);
            for (auto& v : board_->back) v->update(delta);
            // Until start the grid holds no cells.
            for (auto& c : board_->grid)
                if (c) c->update(delta);
            for (auto& v : board_->locks) v->update(delta);
        }
    }
    if (hud_) hud_->update(container, game, delta);
    if (Effects* fx = effects()) fx->updateFront(delta);
}

void Match3::render(tavix::GameContainer& container, tavix::StateBasedGame& game, tavix::Graphics& g) {
    if (Effects* fx = effects()) fx->renderBack(g);
    if (board_ && !(board_->STATE == State::NULL_ && Statistics::getInstance().postRender_)) {
        for (auto& v : board_->back) v->render();
        for (auto& c : board_->grid)
            if (c) c->render();
        for (auto& v : board_->locks) v->render();
    }
    if (hud_) hud_->render(container, g, game);
    if (Effects* fx = effects()) fx->renderFront(g);
}

void Match3::step(tavix::StateBasedGame& game, int delta) {
    switch (board_->STATE) {
    case State::MOUNT: stepMount(); break;
    case State::SWAP: stepSwap(); break;
    case State::RESWAP: stepReswap(); break;
    case State::CHAIN: stepChain(game); break;
    case State::FLICKER: stepFlicker(game); break;
    case State::DOFLICKER: stepDoFlicker(); break;
    case State::DROP: stepDrop(); break;
    case State::REMOVE: stepRemove(); break;
    case State::SHUFFLE: stepShuffle(); break;
    case State::FLICKERBONUS: stepFlickerBonus(game); break;
    case State::ENDANIM: stepEndAnim(delta); break;
    case State::ENDED:
        Statistics::getInstance().postRender(game.level, false);
        board_->STATE = State::NULL_;
        break;
    default: break;
    }
}

// ---- the phases ----

void Match3::stepMount() {
    Board& b = *board_;
    for (int k = 0; k < 2; ++k) {
        if (b.mount.empty()) {
            hintdelay = 10000;
            tiledelay = 30000;
            b.STATE = State::NULL_;
            b.mounted = true;
            return;
        }
        auto pick = b.mount.begin() + random->nextInt(int(b.mount.size()));
        // From the screen's centre to the place the item keeps as its target.
        std::visit(
            [](auto& item) {
                item->x = CENTRE_X;
                item->y = CENTRE_Y;
                item->mount();
            },
            *pick);
        b.mount.erase(pick);
    }
}

void Match3::stepSwap() {
    Board& b = *board_;
    if (!b.b1 || !b.b2) {
        b.releaseButtons();
        b.STATE = State::NULL_;
        return;
    }
    if (b.b1->moving || b.b2->moving) return;
    b.STATE = State::NULL_;
    bool cleared = b.evaluateSwap();
    if (b.STATE == State::SHUFFLE) return;
    if (cleared) {
        chaincount = 0;
        b.STATE = State::CHAIN;
    } else {
        b.STATE = State::RESWAP;
    }
}

void Match3::stepReswap() {
    Board& b = *board_;
    if (Effects* fx = effects()) fx->Dumb();
    if (b.b1 && b.b2) {
        b.SwapInMemory(b.b1->pos, b.b2->pos);
        for (auto& c : {b.b1, b.b2}) c->moveTo(Block::xOf(c->pos), Block::yOf(c->pos));
    }
    b.STATE = State::CHAIN;
}

void Match3::stepChain(tavix::StateBasedGame& game) {
    Board& b = *board_;
    Statistics& stats = Statistics::getInstance();
    if (b.seq.size() > 0) {
        chaincount += 1;
        struct Cascade {
            int count;
            const char* image;
            int points;
        };
        static const Cascade cascades[] = {
            {4, "txt_excellent.png", 100}, {8, "txt_rampage.png", 500}, {12, "txt_unstoppable.png", 1000}};
        for (const Cascade& c : cascades) {
            if (chaincount != c.count) continue;
            banner(game.level.ZONE, c.image);
            stats.score += c.points;
        }
        stats.setBiggestCascade(chaincount);
        b.STATE = State::FLICKER;
        return;
    }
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
    if (std::any_of(b.grid.begin(), b.grid.end(), [](const auto& c) { return c && c->mount_; })) return;
    b.releaseButtons();
    b.STATE = State::NULL_;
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
    while (b.sL.size() < std::size_t(REMOVED_CELLS) && !eligible.empty()) {
        auto pick = eligible.begin() + random->nextInt(int(eligible.size()));
        auto c = b.cell(*pick);
        c->Empty();
        c->removing = true;
        b.add(*pick);
        eligible.erase(pick);
    }
    removing = true;
    b.STATE = State::REMOVE;
}

void Match3::stepFlicker(tavix::StateBasedGame& game) {
    Board& b = *board_;
    b.setTiles(game.level.DOUBLE_TILED);
    int n = chaincount <= 4 ? chaincount + 1 : 3 + random->nextInt(3);
    host->playSound("CHAIN" + std::to_string(n));
    for (int p : b.sL) {
        auto c = b.cell(p);
        if (!c) continue;
        if (c->chained)
            b.RemoveLock(*c);
        else if (!c->special)
            c->Empty();
    }
    b.showSequence();
    b.STATE = State::DOFLICKER;
}

void Match3::stepDoFlicker() {
    Board& b = *board_;
    if (flickercount < b.flickerBounds) {
        for (int p : b.sL)
            if (auto c = b.cell(p)) c->Flash(flickercount % 5 == 0);
        flickercount += 1;
        return;
    }
    b.flickerBounds = 12;
    // Put out before the passes move cells between indices.
    for (int p : b.sL)
        if (auto c = b.cell(p)) c->Flash(false);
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
    if (dropping) {
        for (int i : b.drop)
            if (auto c = b.cell(i); c && c->moving) return;
        dropping = false;
        return;
    }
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
    if (removing) {
        for (int p : b.sL)
            if (auto c = b.cell(p); c && c->removing) return;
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
    if (!shuffled) {
        shuffle.clear();
        for (int k = 0; k < 100; ++k) {
            auto first = b.findRandom(Board::size);
            auto second = b.findRandom(Board::size);
            if (!first || !second) continue;
            first->inuse = true;
            second->inuse = true;
            shuffle.push_back(first->pos);
            shuffle.push_back(second->pos);
            b.SwapInMemory(first->pos, second->pos);
            for (auto& c : {first, second}) c->moveTo(Block::xOf(c->pos), Block::yOf(c->pos));
        }
        shuffled = true;
    }
    for (int i : shuffle)
        if (auto c = b.cell(i)) c->inuse = false;
    for (int i : shuffle)
        if (auto c = b.cell(i); c && c->moving) return;
    shuffled = false;
    b.STATE = State::DROP;
}

void Match3::stepFlickerBonus(tavix::StateBasedGame& game) {
    Board& b = *board_;
    std::shared_ptr<Block> colour = hud_ ? hud_->bonus1 : nullptr;
    std::shared_ptr<Block> special = hud_ ? hud_->bonus2 : nullptr;
    if (bonuscount < BONUS_FRAMES) {
        for (auto& c : {colour, special})
            if (c) c->Flash(bonuscount % 5 != 0);
        bonuscount += 1;
        return;
    }
    // With no plain cell free, or no special offered, the bonus is used up without one.
    if (auto c = b.findRandomNoSpecial(Board::size); c && special) {
        if (Effects* fx = effects()) fx->Bonus(c->x + 25, c->y + 25);
        b.ReplaceBlockInGrid(c->pos, special->type);
    }
    bonuscount = 0;
    if (special) {
        if (special->fuse) special->fuse->remove();
        if (special->bubble) special->bubble->remove();
    }
    if (hud_) hud_->Bonus(game);
    b.STATE = State::CHAIN;
}

void Match3::stepEndAnim(int delta) {
    Board& b = *board_;
    for (int k = 0; k < 2; ++k) {
        if (b.mount.empty()) {
            Effects* fx = effects();
            if (fx && !fx->isEnded()) {
                // A banner frozen under a message box is not late; one that never ends must not hold the level.
                if (!Config::curMsg) endWait += delta;
                if (endWait < END_WAIT_MS) return;
                tavix::Log::warn("the level's closing banner did not end within " + std::to_string(END_WAIT_MS) +
                                 " ms; the level ends without it");
            }
            b.mount.clear();
            b.STATE = State::ENDED;
            return;
        }
        auto pick = b.mount.begin() + random->nextInt(int(b.mount.size()));
        std::visit([](auto& item) { item->dismount(); }, *pick);
        b.mount.erase(pick);
    }
}

// ---- the hint and the tile wave ----

void Match3::timers(int delta) {
    Board& b = *board_;
    if (!b.mounted || !started) {
        HINTSTATE = State::NULL_;
        TILESSTATE = State::NULL_;
        return;
    }
    // Hint cells may have been cleared or replaced since they were chosen.
    auto hints = [&](bool on) {
        for (auto& c : {b.hB1, b.hB2})
            if (onBoard(c)) c->Flash(on);
    };
    if (HINTSTATE != State::SHOWHINT) {
        hintdelay -= delta;
        if (hintdelay <= 0) {
            hintcount = 0;
            HINTSTATE = State::SHOWHINT;
        }
    } else if (hintcount < HINT_FRAMES && b.STATE == State::NULL_) {
        hints(hintcount % 5 != 0);
        hintcount += 1;
    } else {
        hints(false);
        hintdelay = 10000;
        HINTSTATE = State::NULL_;
    }

    const int tiles = int(b.back.size());
    if (TILESSTATE != State::SHOWTILES) {
        tiledelay -= delta;
        if (tiledelay <= 0) {
            tilescount = 0;
            TILESSTATE = State::SHOWTILES;
        }
    } else if (tiles == 0) {
        TILESSTATE = State::NULL_;
        tiledelay = 30000;
    } else if (tilemount || tilescount == 0) {
        if (tilescount < tiles) {
            tilemount = true;
            auto& v = b.back[std::size_t(tilescount)];
            if (v->idx != Tiles::WALL_BG0) v->flash = true;
            tilescount += 1;
            if (tilescount == tiles) tilemount = false;
        }
    } else {
        b.back[std::size_t(tiles - tilescount)]->flash = false;
        tilescount -= 1;
        if (tilescount == 0) {
            TILESSTATE = State::NULL_;
            tiledelay = 30000;
        }
    }
}

}  // namespace kx
