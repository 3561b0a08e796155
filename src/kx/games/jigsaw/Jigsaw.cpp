/*
 * Jigsaw play: sixteen shuffled pieces sit in a 4 by 4 frame, and the player swaps neighbours
 * until each slot holds its own piece. enter sets up the heads-up display and effects, then calls
 * loadJigsaw, which shuffles the names, cuts the sprites and queues the pieces. step runs the
 * states in order: MOUNT, then NULL_ (waiting for input), then SWAP, back to NULL_ or on to
 * ENDANIM, ENDED and TEARDOWN. Clicks and drags go through Notify, which picks b1 and then a
 * neighbouring b2 and sets both gliding. grid holds the pieces by slot, and each piece's pos
 * mirrors its slot.
 */
#include "kx/games/jigsaw/Jigsaw.h"

#include "kx/data/Config.h"
#include "kx/data/Statistics.h"
#include "kx/data/persist/profiles/Profiles.h"
#include "kx/games/effects/Effects.h"
#include "kx/games/PlayDriver.h"
#include "kx/games/effects/FramePieces.h"
#include "kx/states/layout/Screen.h"
#include "org/brenlo/tavix/state/StateBasedGame.h"

namespace kx {

namespace {

// The bounds are strict, so a point exactly on a slot's edge is inside neither piece.
bool inside(const Jigsaw::Piece& p, int x, int y) {
    return p.x < float(x) && float(x) < p.x + 100 && p.y < float(y) && float(y) < p.y + 100;
}

}  // namespace

// The names are "row_col" in solved order, so slot 6 is "1_2"; they are built once, and the
// completion test compares against them.
const std::array<std::string, 16>& Jigsaw::arr() {
    static const std::array<std::string, 16> names = [] {
        std::array<std::string, 16> a;
        for (int k = 0; k < 16; ++k) a[std::size_t(k)] = std::to_string(k / 4) + "_" + std::to_string(k % 4);
        return a;
    }();
    return names;
}

// Null generators fall back to clock-seeded ones, and a null sound falls back to Config's player.
// shuffle orders the pieces, while picks orders their fly-in.
Jigsaw::Jigsaw(std::shared_ptr<Random> shuffle, std::shared_ptr<Random> picks, SoundPlayer sound,
               LevelContext context)
    : shuffle(shuffle ? std::move(shuffle) : Random::fromClock()), picks(picks ? std::move(picks) : Random::fromClock()),
      sound(sound ? std::move(sound) : [](const std::string& id) { Config::getInstance().playSound(id); }),
      context(context) {}

void Jigsaw::enter(tavix::GameContainer&, tavix::StateBasedGame& game) {
    const LevelDescriptor& level = game.level;
    b1 = b2 = nullptr;
    hud = std::make_unique<Hud>(game, nullptr, context);
    Profiles* profiles = context.profiles();
    if (profiles)
        for (D sin : level.NEW_SINS) profiles->setAchSinsComplete(sin);
    hud->bonus_count = 0;
    hud->Bonus(game);
    Effects& effects = context.effects();
    effects.reset(level.ZONE, true);
    // The zone's idx picks the picture: zone idx 3 reads "JIGSAW3".
    loadJigsaw(Config::getInstance().getImage("JIGSAWS", "JIGSAW" + std::to_string(level.ZONE.idx)));
    // No loading card comes before a jigsaw: its boxes' pictures are read as it comes in, not by a box's first frame.
    for (const auto& picture : Config::boxPictures()) Config::readPicture(picture);
    if (profiles) profiles->showMessage(level.STORY_BEFORE);
    // The go banner and mount effect appear only when no message is up after the story.
    if (!Config::curMsg) {
        effects.Mount(580, 400);
        effects.Message(level.ZONE, "txt_go.png", 600, 330);
    }
}

void Jigsaw::loadJigsaw(std::shared_ptr<tavix::Image> image) {
    b1 = b2 = nullptr;
    mount.clear();
    grid = {};
    complete = mounted = false;
    endWait = 0;
    auto names = arr();
    // This is a Fisher–Yates shuffle: each pass swaps entry i - 1 with one picked from the first i
    // entries.
    for (int i = 16; i >= 2; --i) std::swap(names[std::size_t(i - 1)], names[std::size_t(shuffle->nextInt(i))]);
    picture = std::move(image);
    // The sheet cuts 99 by 99 cells with 1 pixel of spacing, so column c starts at 100c.
    jigsaw = picture ? std::make_shared<tavix::SpriteSheet>(picture, 99, 99, 1) : nullptr;
    for (int k = 0; k < 16; ++k) {
        const std::string& name = names[std::size_t(k)];
        // The name is parsed back into its picture cell: "2_3" gives row 2, column 3, and the
        // sprite at (3, 2) then goes into slot k.
        int r = std::stoi(name.substr(0, name.find('_'))), c = std::stoi(name.substr(name.find('_') + 1));
        auto piece = std::make_shared<Piece>(k, name, jigsaw ? jigsaw->getSprite(c, r) : nullptr, k / 4, k % 4);
        piece->scale = 0.0f;
        grid[std::size_t(k)] = piece;
        mount.push_back(piece);
    }
    refreshNeighbours();
    Statistics& stats = context.statistics();
    // The statistics are reset and the watch starts here, before the fly-in has finished.
    stats.reset();
    stats.startWatch();
    STATE = State::MOUNT;
}

void Jigsaw::refreshNeighbours() {
    for (int k = 0; k < 16; ++k) {
        Piece& p = *grid[std::size_t(k)];
        // Every entry is reset first, because initNeighbour leaves out-of-range directions
        // untouched.
        p.neighbours = {-1, -1, -1, -1};
        p.initNeighbour(D::UP, k - 4, 16);
        p.initNeighbour(D::RIGHT, k + 1, 16);
        p.initNeighbour(D::DOWN, k + 4, 16);
        p.initNeighbour(D::LEFT, k - 1, 16);
    }
}

void Jigsaw::SwapInMemory(int a, int b) {
    std::swap(grid[std::size_t(a)], grid[std::size_t(b)]);
    // pos must follow the slot, because Notify compares the slot with b1->pos and step swaps by
    // pos.
    grid[std::size_t(a)]->pos = a;
    grid[std::size_t(b)]->pos = b;
    // Neighbour lists are kept by slot, so they are rebuilt after each swap.
    refreshNeighbours();
}

void Jigsaw::checkTutorMessages(const LevelDescriptor& level) {
    Profiles* profiles = context.profiles();
    // The tutorial pages show only on LEVEL9, after the fly-in, while waiting for input, with
    // score 0 and a profile.
    if (!mounted || STATE != State::NULL_ || level.LEVEL != D::LEVEL9 || context.statistics().score != 0 || !profiles)
        return;
    for (D page : {D::TUTOR_JI_0, D::TUTOR_JI_1, D::TUTOR_JI_2}) profiles->showTutor(page);
}

void Jigsaw::update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) {
    context.effects().updateBack(delta);
    checkTutorMessages(game.level);
    step(delta, game.level);
    if (hud) hud->update(container, game, delta);
    context.effects().updateFront(delta);
}

void Jigsaw::showScores() {
    // Each of the 16 pieces adds 15, for 240 in all.
    for (auto& p : grid) {
        context.effects().Score("15.png", p->x + 50, p->y + 50);
        context.statistics().score += 15;
    }
}

void Jigsaw::step(int delta, const LevelDescriptor& level) {
    switch (STATE) {
    case State::MOUNT:
        if (mount.empty()) {
            STATE = State::NULL_;
            mounted = true;
        } else {
            // Each step flies in one random piece; after 16 steps the empty queue moves to NULL_
            // on the next one.
            std::size_t pick = std::size_t(picks->nextInt(int(mount.size())));
            auto& piece = *mount[pick];
            // From the middle of the screen to its slot.
            piece.x = Screen::CENTRE_X;
            piece.y = Screen::CENTRE_Y;
            piece.mount();
            mount.erase(mount.begin() + std::ptrdiff_t(pick));
        }
        break;
    case State::SWAP: {
        // The swap waits until both pieces have finished gliding.
        if (!b1 || !b2 || b1->moving || b2->moving) break;
        SwapInMemory(b1->pos, b2->pos);
        complete = true;
        // The board is complete only if every slot holds the piece named for it.
        for (int k = 0; k < 16; ++k) complete = complete && grid[std::size_t(k)]->name == arr()[std::size_t(k)];
        if (complete) {
            showScores();
            context.effects().Message(level.ZONE, "txt_cleared.png", 600, 330);
            STATE = State::ENDANIM;
        } else {
            // If the board is not solved, both pieces are released and play goes back to waiting.
            b1->Release();
            b2->Release();
            b1 = b2 = nullptr;
            STATE = State::NULL_;
        }
        break;
    }
    case State::ENDANIM:
        // The board modes' wait: a banner that never ends does not keep the zone from being recorded.
        if (PlayDriver::closingBannerDone(context, endWait, delta)) STATE = State::ENDED;
        break;
    case State::ENDED: {
        // ENDED runs once: it shows the story, stops the watch and saves the result, then TEARDOWN
        // only updates the pieces.
        Profiles* profiles = context.profiles();
        if (profiles) profiles->showMessage(level.STORY_AFTER);
        context.statistics().stopWatch();
        if (profiles) profiles->syncStatsLevel(level, true, false);
        STATE = State::TEARDOWN;
        break;
    }
    default:
        break;
    }
    for (auto& p : grid)
        if (p) p->update(delta);
}

void Jigsaw::render(tavix::GameContainer& container, tavix::StateBasedGame& game, tavix::Graphics& g) {
    context.effects().renderBack(g);
    // Once the level has ended, the back, the picture and the frame are no longer drawn.
    const bool ended = STATE == State::ENDED || STATE == State::TEARDOWN;
    Config& config = Config::getInstance();
    if (!ended)
        if (auto back = config.getImage("JIGSAWS", "JIGSAW_BACK")) back->draw(293, 110);
    if (complete) {
        // The solved board draws the whole picture at slot 0's corner in place of the pieces.
        if (!ended && picture) picture->draw(382, 191);
    } else {
        for (auto& p : grid)
            if (p) p->render();
    }
    if (!ended)
        if (auto front = config.getImage("JIGSAWS", "JIGSAW_FRONT")) FramePieces::draw(*front, 293, 110);
    if (hud) hud->render(container, g, game);
    context.effects().renderFront(g);
}

void Jigsaw::pause(D) { PlayDriver::pausePlay(context); }

void Jigsaw::resume(D zone) { PlayDriver::resumePlay(context, zone); }

void Jigsaw::mousePressed(int, int x, int y) {
    // Clicks count only while waiting for input; the first piece under the pointer is taken.
    if (STATE != State::NULL_) return;
    for (int k = 0; k < 16; ++k) {
        if (grid[std::size_t(k)] && inside(*grid[std::size_t(k)], x, y)) {
            Notify(k, false);
            return;
        }
    }
}

void Jigsaw::mouseDragged(int, int, int newx, int newy) {
    // A drag picks a second piece only when b1 is set and b2 is not, and never b1 itself.
    if (STATE != State::NULL_ || !b1 || b2) return;
    for (int k = 0; k < 16; ++k) {
        auto& p = grid[std::size_t(k)];
        if (p && p != b1 && inside(*p, newx, newy)) {
            Notify(k, true);
            return;
        }
    }
}

void Jigsaw::Notify(int slot, bool dragged) {
    auto piece = grid[std::size_t(slot)];
    // Input is ignored while a message shows, outside waiting, while the piece grows in, or once
    // the board is solved.
    if (Config::curMsg || STATE != State::NULL_ || !piece || piece->mount_ || complete) return;
    if (!b1) {
        sound("BUTTON");
        b1 = piece;
        b1->scale = 1.05f;
        b1->pulse = true;
        return;
    }
    if (b2) return;
    // Clicking b1 again or a piece that is not its neighbour only deselects b1; that click does
    // not start a new pick.
    if (slot == b1->pos || !b1->hasNeighbour(slot) || b1->inuse) {
        b1->Release();
        b1 = nullptr;
        return;
    }
    // A drag makes no second click sound.
    if (!dragged) sound("BUTTON");
    b1->inuse = true;
    b2 = piece;
    b2->inuse = true;
    b1->pulse = false;
    const float x1 = b1->x, y1 = b1->y;
    // The two pieces trade places, each gliding to the other's corner; step completes the swap in
    // SWAP.
    b1->moveTo(b2->x, b2->y);
    b2->moveTo(x1, y1);
    STATE = State::SWAP;
}

}  // namespace kx
