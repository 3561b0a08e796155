#pragma once
// The high scores as a podium: the first entry large on the left, the second on the right, the third in
// the middle below, each with avatar, rank, name, score and play time. A spider hides in the top-right
// corner; touching it grants an achievement whose box this screen raises at once, since it looks for new
// messages every frame. The map button and Escape return to the world map.
#include <array>
#include <map>
#include <memory>

#include "kx/data/enums/D.h"
#include "kx/data/persist/scores/Score.h"
#include "kx/states/layout/ImageButton.h"
#include "kx/states/layout/SpiderButton.h"
#include "kx/states/layout/TextLabel.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/SpriteSheet.h"
#include "org/brenlo/tavix/state/BasicGameState.h"

namespace kx {

class ScoresState : public tavix::BasicGameState {
public:
    ScoresState();

    /// The width of the box of a podium place's rank and name.
    static constexpr int NAME_WIDTH = 246;

    D getID() const override { return stateID; }
    void init(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    /// The spider back in hiding, the cursor, and the podium from the table as it is now.
    void enter(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) override;
    void render(tavix::GameContainer& container, tavix::StateBasedGame& game, tavix::Graphics& g) override;
    void mouseMoved(int oldx, int oldy, int newx, int newy) override;
    /// Back to the world map with fades.
    void exit(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void pause(D) override {}
    void resume(D) override {}
    void start(tavix::StateBasedGame&) override {}

    /// The podium's labels by key: five per entry shown, 5 * list index + 0 (rank and name) to 4 (time).
    const std::map<int, std::unique_ptr<TextLabel>>& labels() const { return lbls; }
    /// The avatar of each drawing slot (0 left, 1 middle, 2 right); empty when its entry is missing.
    const std::array<std::shared_ptr<tavix::Image>, 3>& avatars() const { return chrs; }
    SpiderButton& getSpider() { return *spider; }

private:
    /// The five labels and the avatar of list entry `index`.
    void buildBlock(int index, const Score& score);

    D stateID = D::SCORES;
    std::unique_ptr<ImageButton> bOk;
    std::unique_ptr<TextLabel> lTitle;
    std::array<std::shared_ptr<tavix::Image>, 3> chrs;
    std::map<int, std::unique_ptr<TextLabel>> lbls;
    std::shared_ptr<tavix::SpriteSheet> spr;
    std::unique_ptr<SpiderButton> spider;
    std::shared_ptr<tavix::Image> background;
};

}  // namespace kx
