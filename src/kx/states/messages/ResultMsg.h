#pragma once
// The boxes at the end of a level: cleared, or game over in endurance or puzzle. Over a veil and a panel a
// title and the level's numbers, taken when the box is made, with the profile's total below them. Closing
// one loads the next level (cleared) or the same level again (game over).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kx/states/layout/TextLabel.h"
#include "kx/states/messages/MessageBox.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/particles/ParticleSystem.h"

namespace kx {

class ResultMsg : public MessageBox {
public:
    void update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) override;
    void render(tavix::GameContainer& container, tavix::Graphics& g) override;

    /// Caption and value of each row, in order.
    const std::vector<std::pair<TextLabel, TextLabel>>& getRows() const { return lbls; }

    /// The rows of a mode: (text id, value) from the running level's statistics and the profile's total.
    static std::vector<std::pair<std::string, std::string>> rowsFor(bool puzzle);

protected:
    ResultMsg(D type, D key, const std::string& titleId, bool puzzle, std::string buttonTextId, bool withStars,
              Closing then);

    Closing closing() const override { return then; }

private:
    TextLabel txt1;
    std::vector<std::pair<TextLabel, TextLabel>> lbls;
    std::string buttonTextId;
    std::unique_ptr<tavix::ParticleSystem> stars;
    Closing then;
    std::shared_ptr<tavix::Image> grid, panel, spacer;
};

/// The level is cleared; its numbers by the current mode.
class LevelClearedMsg : public ResultMsg {
public:
    LevelClearedMsg(D type, D key);
};

class GameOverEndurMsg : public ResultMsg {
public:
    GameOverEndurMsg(D type, D key);
};

class GameOverPuzzleMsg : public ResultMsg {
public:
    GameOverPuzzleMsg(D type, D key);
};

}  // namespace kx
