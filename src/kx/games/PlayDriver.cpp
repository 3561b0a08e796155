/*
 * Implements the play steps the board modes share. HudOffer passes the bonus-offer calls to a Hud
 * and does nothing without one. PlayDriver keeps per-level counters for the hint, the tile wave,
 * the bonus flash, the flicker and the end wait. resetPlay zeroes them and landed restarts the two
 * delays; a mode calls flickering, falling, timers and stepFlickerBonus once per update for its
 * current phase. The static frame and draw fix the order of effects, board and display, and skip
 * the board once the result is handed over. Banners, points and the level clock all go through the
 * LevelContext.
 */
#include "kx/games/PlayDriver.h"

#include "kx/data/Config.h"
#include "kx/data/Statistics.h"
#include "kx/games/Hud.h"
#include "kx/games/effects/Effects.h"
#include "org/brenlo/tavix/util/Log.h"

namespace kx {

// Without a display no offer is ever free.
bool HudOffer::freeBonus() { return hud && hud->free_bonus; }

void HudOffer::flashBonus(bool on) {
    if (!hud) return;
    // Both offer cells are set alike; an empty slot is skipped.
    for (auto& c : {hud->bonus1, hud->bonus2})
        if (c) c->Flash(on);
}

// The kind is read from the second offer cell only; with no display or no such cell it is NULL_.
D HudOffer::bonusKind() { return hud && hud->bonus2 ? hud->bonus2->type : D::NULL_; }

void HudOffer::bonusPlaced() {
    if (!hud) return;
    // The special's fuse and bubble effects are removed first, so they do not outlive the offer
    // that is replaced.
    if (auto& special = hud->bonus2) {
        if (special->fuse) special->fuse->remove();
        if (special->bubble) special->bubble->remove();
    }
    // A new offer is made only when a game was given.
    if (game) hud->Bonus(*game);
}

// A null random source is replaced by Random::fromClock().
PlayDriver::PlayDriver(std::shared_ptr<Random> given, PlayPolicy policy, LevelContext context)
    : policy(std::move(policy)), context(context), random(given ? std::move(given) : Random::fromClock()) {}

int PlayDriver::chainSound(int depth) {
    // Example: depth 1 gives sound 2 and depth 4 gives 5; from depth 5 on the number is 3 plus
    // random->nextInt(3).
    if (!policy.chainSoundByDepth) return 1 + random->nextInt(5);
    return depth <= 4 ? depth + 1 : 3 + random->nextInt(3);
}

bool PlayDriver::flickering(Board& b) {
    // The cleared cells are lit when flickercount % FLASH_PERIOD is 0, so on counts 0, 5, 10 and
    // so on. Once the count reaches the board's bound, the bound goes back to FLICKER_FRAMES so
    // that a longer flash does not carry over.
    if (flickercount < b.flickerBounds) {
        for (int p : b.sL)
            if (auto c = b.cell(p)) c->Flash(flickercount % FLASH_PERIOD == 0);
        flickercount += 1;
        return true;
    }
    b.flickerBounds = Board::FLICKER_FRAMES;
    return false;
}

bool PlayDriver::falling(const Board& b) {
    if (!dropping) return false;
    for (int i : b.drop)
        if (auto c = b.cell(i); c && c->moving) return true;
    // The update that finds every drop cell still clears dropping and still returns true. Only the
    // next call returns false, so the caller waits one update past the end of the fall.
    dropping = false;
    return true;
}

void PlayDriver::resetPlay() {
    HINTSTATE = TILESSTATE = State::NULL_;
    hintcount = tilescount = bonuscount = flickercount = endWait = 0;
    dropping = false;
    hintdelay = HINT_DELAY_MS;
    tiledelay = TILE_DELAY_MS;
    tilemount = false;
}

void PlayDriver::opening(D zone) {
    context.effects().Mount(GO_X, GO_Y);
    banner(zone, "txt_go.png");
}

void PlayDriver::banner(D zone, const std::string& image) {
    context.effects().Message(zone, image, Effects::BANNER_X, Effects::BANNER_Y);
}

// The cascades are sorted smallest first, so the last one that matches wins. Example with counts
// 4, 5 and 6 at n = 7: an exact match finds nothing, while an at-least match shows 6's banner. No
// match adds no points.
void PlayDriver::cascadeBanner(D zone, int n) {
    const PlayPolicy::Cascade* shown = nullptr;
    for (const auto& c : policy.cascades)
        if (policy.exactCascade ? n == c.count : n >= c.count) shown = &c;
    if (!shown) return;
    banner(zone, shown->image);
    context.statistics().score += shown->points;
}

void PlayDriver::landed(Board& board) {
    hintdelay = HINT_DELAY_MS;
    tiledelay = TILE_DELAY_MS;
    // NULL_ is the phase in which the board waits for the player; hint and wave start their full
    // delays from here.
    board.STATE = State::NULL_;
    board.mounted = true;
}

bool PlayDriver::closingBannerDone(const LevelContext& context, int& waited, int delta) {
    if (context.effects().isEnded()) return true;
    // A banner frozen under a message box is not late; one that never ends must not hold the level.
    if (!Config::curMsg) waited += delta;
    if (waited < END_WAIT_MS) return false;
    tavix::Log::warn("the level's closing banner did not end within " + std::to_string(END_WAIT_MS) +
                     " ms; the level ends without it");
    return true;
}

void PlayDriver::timers(int delta, bool running, State phase, const std::function<void(bool)>& flashHint,
                        const std::vector<std::shared_ptr<ImageView>>& back) {
    // Stopping only clears the states; the delays keep what was left of them.
    if (!running) {
        HINTSTATE = State::NULL_;
        TILESSTATE = State::NULL_;
        return;
    }
    // The hint runs down in every phase; its turn is dropped when it comes while the board is busy.
    if (HINTSTATE != State::SHOWHINT) {
        hintdelay -= delta;
        if (hintdelay <= 0) {
            hintcount = 0;
            HINTSTATE = State::SHOWHINT;
        }
    } else if (hintcount < HINT_FRAMES && phase == State::NULL_) {
        // Lit on every frame except each fifth: off at hintcount 0, 5, 10 and so on, over 41
        // frames.
        flashHint(hintcount % FLASH_PERIOD != 0);
        hintcount += 1;
    } else {
        flashHint(false);
        hintdelay = HINT_DELAY_MS;
        HINTSTATE = State::NULL_;
    }

    // The wave lights the unbroken tiles one a frame in board order, then puts them out in the same order.
    const int tiles = int(back.size());
    // Example with three tiles. The climb lights back[0], back[1] and back[2], one per update, and
    // the cell at WALL_BG0 stays dark. Then the descent puts out back[3-3], back[3-2] and
    // back[3-1], and the count reaches 0.
    if (TILESSTATE != State::SHOWTILES) {
        tiledelay -= delta;
        if (tiledelay <= 0) {
            tilescount = 0;
            TILESSTATE = State::SHOWTILES;
        }
    } else if (tiles == 0) {
        TILESSTATE = State::NULL_;
        tiledelay = TILE_DELAY_MS;
    } else if (tilemount || tilescount == 0) {
        if (tilescount < tiles) {
            tilemount = true;
            auto& v = *back[std::size_t(tilescount)];
            if (v.idx != Tiles::WALL_BG0) v.flash = true;
            tilescount += 1;
            if (tilescount == tiles) tilemount = false;
        }
    } else {
        back[std::size_t(tiles - tilescount)]->flash = false;
        tilescount -= 1;
        if (tilescount == 0) {
            TILESSTATE = State::NULL_;
            tiledelay = TILE_DELAY_MS;
        }
    }
}

void PlayDriver::stepFlickerBonus(Board& board, BonusOffer& offer) {
    if (bonuscount < BONUS_FRAMES) {
        // The offer cells are lit on every frame except each fifth, for BONUS_FRAMES updates.
        offer.flashBonus(bonuscount % FLASH_PERIOD != 0);
        bonuscount += 1;
        return;
    }
    // With no plain cell free, or no special offered, the bonus is used up without one.
    D kind = offer.bonusKind();
    if (auto c = board.findRandomNoSpecial(Board::size); c && kind != D::NULL_) {
        // The effect plays at the chosen cell's centre, half a cell from its corner.
        context.effects().Bonus(c->x + Block::half, c->y + Block::half);
        board.ReplaceBlockInGrid(c->pos, kind);
    }
    // Whether or not a special was placed, the counter restarts, a new offer is made and the board
    // goes on to CHAIN.
    bonuscount = 0;
    offer.bonusPlaced();
    board.STATE = State::CHAIN;
}

bool PlayDriver::handedOver(const LevelContext& context, State phase) {
    // The result counts as handed over only while the board is in NULL_ and the statistics report
    // postRender_.
    return phase == State::NULL_ && context.statistics().postRender_;
}

void PlayDriver::frame(const LevelContext& context, tavix::GameContainer& container, tavix::StateBasedGame& game,
                       int delta, Hud* hud, State phase, Part tutor, Part step) {
    context.effects().updateBack(delta);
    // The tutorial pages are queued even after the hand-over; only the board step is skipped.
    tutor();
    // Once the result is handed over the finished board stands still.
    if (!handedOver(context, phase)) step();
    if (hud) hud->update(container, game, delta);
    context.effects().updateFront(delta);
}

void PlayDriver::draw(const LevelContext& context, tavix::GameContainer& container, tavix::StateBasedGame& game,
                      tavix::Graphics& g, Hud* hud, State phase, Part board) {
    context.effects().renderBack(g);
    if (!handedOver(context, phase)) board();
    if (hud) hud->render(container, g, game);
    context.effects().renderFront(g);
}

void PlayDriver::pausePlay(const LevelContext& context) { context.statistics().pauseWatch(); }

void PlayDriver::resumePlay(const LevelContext& context, D zone) {
    context.effects().reset(zone, true);
    context.statistics().resumeWatch();
}

}  // namespace kx
