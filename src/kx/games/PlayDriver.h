#pragma once
// What the three board modes share in playing a level: the frame's order (back effects, tutorial pages, the
// board until its result is handed over, the display, front effects), the fly-in of the board and its fly-out
// under the closing banner, the move hint and the tile wave, the flash and placing of the earned bonus, the
// cascade banners, and pausing. A mode holds one as a base, runs its own phases and states what differs in a
// PlayPolicy beside its BoardRules.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "kx/data/enums/D.h"
#include "kx/games/Board.h"
#include "kx/games/LevelContext.h"
#include "kx/states/layout/Screen.h"
#include "kx/utils/Random.h"

namespace tavix {
class GameContainer;
class Graphics;
class StateBasedGame;
}  // namespace tavix

namespace kx {

class Hud;

/// The display's bonus offer as a board mode uses it once the offer is earned.
class BonusOffer {
public:
    virtual ~BonusOffer() = default;
    /// The bonus offer has been earned and waits to be placed.
    virtual bool freeBonus() = 0;
    /// The two cells of the offer, lit or not.
    virtual void flashBonus(bool on) = 0;
    /// The kind of special the offer places; NULL when there is none.
    virtual D bonusKind() = 0;
    /// The offer has been placed (or used up): its cell's effects go and a new offer is made.
    virtual void bonusPlaced() = 0;
};

/// The offer of a heads-up display; without a display nothing is offered.
class HudOffer : public BonusOffer {
public:
    HudOffer(Hud* hud, tavix::StateBasedGame* game) : hud(hud), game(game) {}
    bool freeBonus() override;
    void flashBonus(bool on) override;
    D bonusKind() override;
    void bonusPlaced() override;

private:
    Hud* hud;
    tavix::StateBasedGame* game;
};

/// Where the board modes' play differs, beside their BoardRules.
struct PlayPolicy {
    /// A banner for a big step, with the points it adds.
    struct Cascade {
        int count;
        const char* image;
        int points;
    };
    /// The step banners, smallest count first.
    std::vector<Cascade> cascades;
    /// The clearing sound rises with the depth of the cascade up to its fourth step, then is drawn among the
    /// top three; otherwise it is drawn among all five.
    bool chainSoundByDepth = true;
    /// A banner shows at exactly its count (the depth of a cascade) rather than from it on (a group's size,
    /// the largest banner reached winning).
    bool exactCascade = true;
};

class PlayDriver {
public:
    using State = Board::State;

    /// A part of the frame handed to frame() or draw() for the length of the call. It refers to the caller's
    /// callable instead of copying it as std::function would, so a frame allocates nothing however much the
    /// callable captures.
    class Part {
    public:
        template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Part>>>
        Part(F&& f)
            : object(const_cast<void*>(static_cast<const void*>(&f))),
              run([](void* o) { (*static_cast<std::remove_reference_t<F>*>(o))(); }) {}
        void operator()() const { run(object); }

    private:
        void* object;
        void (*run)(void*);
    };

    /// Milliseconds of play between two move hints, and between two tile waves.
    static constexpr int HINT_DELAY_MS = 10000;
    static constexpr int TILE_DELAY_MS = 30000;
    /// Frames a hint flashes; the bonus cells flash for BONUS_FRAMES before the special is placed.
    static constexpr int HINT_FRAMES = 41;
    static constexpr int BONUS_FRAMES = 50;
    /// A flashing cell is lit on four frames of five (or, for cleared cells, on the first of five).
    static constexpr int FLASH_PERIOD = 5;
    /// The banner that ends a level is waited for at most this long before the level ends anyway.
    static constexpr int END_WAIT_MS = 5000;
    /// Items flown in or out per update.
    static constexpr int FLY_PER_UPDATE = 2;
    /// Where every item flies in from: the screen's centre.
    static constexpr float FLY_FROM_X = Screen::CENTRE_X;
    static constexpr float FLY_FROM_Y = Screen::CENTRE_Y;
    /// Where the opening effect plays under the go banner.
    static constexpr float GO_X = 530.0f;
    static constexpr float GO_Y = 400.0f;

    /// context: where the banners, effects and points of play go; the running game's unless given.
    PlayDriver(std::shared_ptr<Random> random, PlayPolicy policy, LevelContext context = LevelContext::running());
    virtual ~PlayDriver() = default;

    /// The number of the cascade's clearing sound, "CHAIN" and 1 to 5, for a step at that depth.
    int chainSound(int depth);
    /// The phase DOFLICKER's flash: while it lasts the step's cleared cells are lit on one frame of
    /// FLASH_PERIOD and true is returned; then the next step flashes for the usual length again.
    bool flickering(Board& board);
    /// The phase DROP's wait for the fall: true while it is under way, and on the update that sees it end.
    bool falling(const Board& board);

    /// The timers, the bonus flash and the banner wait as at a level's start.
    void resetPlay();
    /// The opening effect and the go banner.
    void opening(D zone);
    /// A banner of the zone at the banner's place.
    void banner(D zone, const std::string& image);
    /// The banner and points of the policy for a step of n (a cascade's depth or a group's size).
    void cascadeBanner(D zone, int n);

    /// One update of the fly-in: up to FLY_PER_UPDATE items taken at random from the list, each placed at
    /// the screen's centre and mounted. Once the list is found empty the board has landed: the timers start
    /// over and the board waits for the player.
    template <class Item>
    void stepMount(std::vector<Item>& list, Board& board) {
        for (int k = 0; k < FLY_PER_UPDATE; ++k) {
            if (list.empty()) {
                list.clear();
                landed(board);
                return;
            }
            std::visit(
                [](const auto& item) {
                    item->x = FLY_FROM_X;
                    item->y = FLY_FROM_Y;
                    item->mount();
                },
                take(list));
        }
    }
    /// One update of the fly-out: up to FLY_PER_UPDATE items dismounted. Once the list is empty and the
    /// closing banner has ended (or END_WAIT_MS passed without a message box), the level ends.
    template <class Item>
    void stepEndAnim(std::vector<Item>& list, Board& board, int delta) {
        for (int k = 0; k < FLY_PER_UPDATE; ++k) {
            if (list.empty()) {
                if (!closingBannerDone(context, endWait, delta)) return;
                list.clear();
                board.STATE = State::ENDED;
                return;
            }
            std::visit([](const auto& item) { item->dismount(); }, take(list));
        }
    }

    /// The move hint and the tile wave, while running; otherwise both stand idle. flashHint lights or puts out
    /// the hint cells.
    void timers(int delta, bool running, State phase, const std::function<void(bool)>& flashHint,
                const std::vector<std::shared_ptr<ImageView>>& back);
    /// The phase FLICKERBONUS: the offer's cells flash, then its special grows in on a random plain cell,
    /// a new offer is made and CHAIN follows.
    void stepFlickerBonus(Board& board, BonusOffer& offer);

    // The frame and the pause of a board mode, also for a mode whose driver is its board (and may be absent):
    // each takes the context of the level it plays.
    /// The level's result has been handed over: the board is no longer stepped or drawn.
    static bool handedOver(const LevelContext& context, State phase);
    /// One frame of a board mode. tutor queues the tutorial pages; step moves the board on.
    static void frame(const LevelContext& context, tavix::GameContainer& container, tavix::StateBasedGame& game,
                      int delta, Hud* hud, State phase, Part tutor, Part step);
    /// The back effects, the board (draw) until its result is handed over, the display and the front effects.
    static void draw(const LevelContext& context, tavix::GameContainer& container, tavix::StateBasedGame& game,
                     tavix::Graphics& g, Hud* hud, State phase, Part board);
    /// The wait for a level's closing banner, also the jigsaw's: true once the banner has ended, or once it has
    /// held the level END_WAIT_MS of frames without a message box (then with a log line). waited keeps the
    /// milliseconds counted so far.
    static bool closingBannerDone(const LevelContext& context, int& waited, int delta);
    /// The level clock stops while the game is paused; resuming rebuilds the zone's background.
    static void pausePlay(const LevelContext& context);
    static void resumePlay(const LevelContext& context, D zone);

    State HINTSTATE = State::NULL_;
    State TILESSTATE = State::NULL_;
    int hintcount = 0;
    int tilescount = 0;
    int hintdelay = HINT_DELAY_MS;
    int tiledelay = TILE_DELAY_MS;
    bool tilemount = false;
    int bonuscount = 0;
    int flickercount = 0;
    /// The fall of the current step is under way.
    bool dropping = false;
    /// Milliseconds the fly-out has waited for its banner.
    int endWait = 0;
    PlayPolicy policy;
    /// What the level is played with.
    LevelContext context;

protected:
    std::shared_ptr<Random> random;

private:
    void landed(Board& board);
    template <class Item>
    Item take(std::vector<Item>& list) {
        auto pick = list.begin() + random->nextInt(int(list.size()));
        Item item = *pick;
        list.erase(pick);
        return item;
    }
};

}  // namespace kx
