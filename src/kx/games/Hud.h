#pragma once
// The strip over every play mode: the bonus offer (a colour, how many of it to clear, the special it earns),
// the score, the level number, the tiles or moves left, and the help, map, pause and restart buttons. It also
// turns held P, Pause and R into a pause or a restart, makes the next queued message the current box, and
// starts the level of the match-three and endurance states once no box is showing. Each play state makes a
// new one on every entry.
#include <map>
#include <memory>

#include "kx/data/enums/D.h"
#include "kx/games/blocks/Block.h"
#include "kx/games/LevelContext.h"
#include "kx/games/blocks/BlockPool.h"
#include "kx/states/layout/ImageButton.h"
#include "kx/states/layout/TextLabel.h"
#include "kx/utils/Random.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/SpriteSheet.h"

namespace tavix {
class GameContainer;
class Graphics;
class StateBasedGame;
}  // namespace tavix

namespace kx {

class Hud {
public:
    /// The labels, the arrow and control pictures, and a new cell factory of the level's colours and zone
    /// in Hud::bp. random draws the offers; none takes one from the clock. context: the numbers shown and the
    /// profiles the level's sins go to; the running game's unless given.
    explicit Hud(tavix::StateBasedGame& game, std::shared_ptr<Random> random = nullptr,
                 LevelContext context = LevelContext::running());

    /// Sets up the bonus offer: a new one when the level offers specials and none is running.
    void Bonus(tavix::StateBasedGame& game);
    /// Marks every sin of the level as earned.
    void init(tavix::StateBasedGame& game);
    /// Restarts the level without the loading card, unless a message box is current.
    void reload(tavix::StateBasedGame& game);
    void render(tavix::GameContainer& container, tavix::Graphics& g, tavix::StateBasedGame& game);
    void update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta);
    /// Counts a cleared cell towards the offer.
    void updateSpecial(const Block& cell);

    /// The play state the display starts each frame for a mode: MATCH3 and ENDUR, NULL for the others.
    static D startedState(D modus);

    std::unique_ptr<ImageButton> bHelp, bMap, bLeft, bRight, bEdit, bPauze, bReload;
    std::shared_ptr<Block> bonus1;
    std::shared_ptr<Block> bonus2;
    int bonus_count = 0;
    std::map<int, TextLabel> lbls;
    std::shared_ptr<tavix::SpriteSheet> arrows;
    std::shared_ptr<tavix::SpriteSheet> controls;
    std::shared_ptr<tavix::Image> lOff, lOn, rOn, rOff;
    std::shared_ptr<tavix::Image> pauzeOff, pauzeOn, reloadOff, reloadOn;
    bool enable_bonus = false;
    bool enable_tiles = false;
    bool enable_movesleft = false;
    bool free_bonus = false;

    /// The level's cell factory, made with the display: the play state builds its board from it.
    std::shared_ptr<BlockPool> pool;
    /// The running level's cell factory; every new display replaces it.
    inline static std::shared_ptr<BlockPool> bp;

private:
    void makeButtons(tavix::GameContainer& container, tavix::StateBasedGame& game);
    void showCount();

    std::shared_ptr<Random> random;
    LevelContext context;
    // Whether the loading card's faces have been let go since the level was entered.
    bool cardReleased = false;
};

}  // namespace kx
