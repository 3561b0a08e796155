#pragma once
// The world map: the seven zones as picture buttons over the two map layers, each with its small effect;
// zones the current profile has not reached in the current mode are faded, locked and never act. A zone
// opens the zone map; four menu buttons lead to the high scores, the achievements, the help pages (which
// return here without a rebuild) and back to the mode choice. The mode's introduction plays once.
#include <array>
#include <memory>
#include <vector>

#include "kx/data/enums/D.h"
#include "kx/states/layout/MenuButton.h"
#include "kx/states/layout/TextLabel.h"
#include "kx/states/layout/ZoneButton.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/geom/Polygon.h"
#include "org/brenlo/tavix/state/BasicGameState.h"

namespace kx {

class MapState : public tavix::BasicGameState {
public:
    /// Builds the seven hit polygons.
    MapState();
    /// The zones' small effects go with the map that made them.
    ~MapState() override;

    D getID() const override { return stateID; }
    void init(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    /// The effects and zone buttons anew, title, cursor, the main music, the mode's introduction, messages.
    void enter(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) override;
    void render(tavix::GameContainer& container, tavix::StateBasedGame& game, tavix::Graphics& g) override;
    /// Back to the mode choice with the swap panels, also while a box is up.
    void exit(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void pause(D) override {}
    void resume(D) override {}
    void start(tavix::StateBasedGame&) override {}

    /// One zone button; only an open zone gets a listener.
    void addZoneButton(tavix::GameContainer& container, tavix::StateBasedGame& game, D zone, int x, int y, int dx,
                       int dy, int lockX, int lockY, const tavix::Polygon& polygon);

    const std::vector<std::unique_ptr<ZoneButton>>& zoneButtons() const { return zones; }
    const TextLabel& titleLabel() const { return *lTitle; }

private:
    D stateID = D::MAP_STATE;
    std::unique_ptr<MenuButton> bScores, bTutorial, bMenu, bAchievements;
    std::unique_ptr<TextLabel> lTitle;
    std::vector<std::unique_ptr<ZoneButton>> zones;
    /// The reached zones of the current profile and mode; empty without either.
    std::vector<int> reached;
    std::array<tavix::Polygon, 7> p;
    std::shared_ptr<tavix::Image> bottom, top;
};

}  // namespace kx
