#pragma once
// The title card before every board level: the zone's title and the level's number between two ornaments,
// for about two thirds of a second, then the play state of the current mode with the game-in fade (the tile
// editor, without one, when the level is loaded for editing).
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "kx/states/layout/TextLabel.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/state/BasicGameState.h"

namespace kx {

class Loading : public tavix::BasicGameState {
public:
    D getID() const override { return stateID; }
    void init(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    /// The cursor option, the zone's title, "Level" and the level's number counted from 1, the delay anew.
    void enter(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void exit(tavix::GameContainer&, tavix::StateBasedGame&) override {}
    void pause(D) override {}
    void resume(D) override {}
    void start(tavix::StateBasedGame&) override {}
    void render(tavix::GameContainer& container, tavix::StateBasedGame& game, tavix::Graphics& g) override;
    /// Runs the delay down by 40 ms more than the frame, reading one of the boxes' pictures each time; then
    /// reads the rest and asks for the play state on every update until the change is taken.
    void update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) override;

    const TextLabel& title() const { return *lTitle1; }
    const TextLabel& levelLine() const { return *lTitle2; }
    int getDelay() const { return delay; }

private:
    D stateID = D::LOADING;
    std::array<std::shared_ptr<tavix::Image>, 2> imgs;
    std::optional<TextLabel> lTitle1;
    std::optional<TextLabel> lTitle2;
    int delay = 2000;
    /// The boxes' pictures still to read before play.
    std::vector<std::shared_ptr<tavix::Image>> unread;
};

}  // namespace kx
