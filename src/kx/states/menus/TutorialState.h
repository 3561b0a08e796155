#pragma once
// Nine pages of help over the menu backdrop, turned in a ring by two arrows. Opened by pausing another
// screen (the world map, a level) and closed by resuming it, so a level goes on where it was. The page
// shown survives between visits.
#include <memory>

#include "kx/data/enums/D.h"
#include "kx/states/layout/ImageButton.h"
#include "kx/states/layout/TextLabel.h"
#include "org/brenlo/tavix/SpriteSheet.h"
#include "org/brenlo/tavix/state/BasicGameState.h"

namespace kx {

class TutorialState : public tavix::BasicGameState {
public:
    TutorialState();

    D getID() const override { return stateID; }
    void init(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    /// The cursor, the main music, the page brought back into the ring.
    void enter(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) override;
    void render(tavix::GameContainer& container, tavix::StateBasedGame& game, tavix::Graphics& g) override;
    /// Resumes the paused screen with fades; without one, to the world map.
    void exit(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void pause(D) override {}
    void resume(D) override {}
    void start(tavix::StateBasedGame&) override {}

    int getPage() const { return page; }
    /// The labels of the page shown: heading (empty on a text page), left and right column.
    const TextLabel& headingLabel() const { return *lHeading; }
    const TextLabel& leftLabel() const { return *lLeft; }
    const TextLabel& rightLabel() const { return *lRight; }

private:
    D stateID = D::TUTORIAL;
    int pages = 8;
    int page = 0;
    std::unique_ptr<TextLabel> lTitle, lHeading, lLeft, lRight;
    std::unique_ptr<ImageButton> bLeft, bRight, bTop;
    std::shared_ptr<tavix::SpriteSheet> arrow;
    std::shared_ptr<tavix::Image> background;
};

}  // namespace kx
