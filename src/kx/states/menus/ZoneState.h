#pragma once
// The zone map: the current zone over its moving background, its name, an invitation to pick a level,
// and ten level tickets in two rows. A ticket the profile has not reached in the current mode shows a lock;
// an open one loads its level. The map button and Escape return to the world map. There is no help button
// here: the help pages return only to a paused screen.
#include <memory>
#include <vector>

#include "kx/data/enums/D.h"
#include "kx/games/LevelContext.h"
#include "kx/states/layout/ImageButton.h"
#include "kx/states/layout/LevelButton.h"
#include "kx/states/layout/TextLabel.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/SpriteSheet.h"
#include "org/brenlo/tavix/state/BasicGameState.h"

namespace kx {

class ZoneState : public tavix::BasicGameState {
public:
    /// Takes the ticket sheets, so it is made after the resources are loaded. context: the effects facade of
    /// the zone's background, the profiles whose reached levels open the tickets and the level clock that
    /// pauses; the running game's unless given.
    explicit ZoneState(LevelContext context = LevelContext::running());

    D getID() const override { return stateID; }
    /// Cuts the nine ticket pictures; builds the map button.
    void init(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    /// The zone's background, title, invitation and tickets anew, then messages.
    void enter(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) override;
    void render(tavix::GameContainer& container, tavix::StateBasedGame& game, tavix::Graphics& g) override;
    /// Back to the world map with fades, also while a box is up.
    void exit(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    /// The level clock stops and goes on.
    void pause(D) override;
    void resume(D) override;
    void start(tavix::StateBasedGame&) override {}

    /// The ticket of level n: the tenth of a zone in its own colour, the fifth too outside the puzzle mode;
    /// the lock picture when locked, else the pointer-over or the plain one.
    std::shared_ptr<tavix::Image> getImg(int level, bool over, bool locked, D zone) const;

    const std::vector<std::unique_ptr<LevelButton>>& tickets() const { return btns; }
    const TextLabel& titleLabel() const { return *lTitle; }
    const TextLabel& subLabel() const { return *lSub; }

private:
    D stateID = D::ZONE_STATE;
    std::unique_ptr<ImageButton> bMap;
    std::unique_ptr<TextLabel> lTitle, lSub;
    std::vector<std::unique_ptr<LevelButton>> btns;
    std::shared_ptr<tavix::SpriteSheet> ticket_lock, ticket_off, ticket_on;
    std::shared_ptr<tavix::Image> r1, r2, r3, y1, y2, y3, b1, b2, b3;
    LevelContext context;
};

}  // namespace kx
