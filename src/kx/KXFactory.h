#pragma once
// What the game's loading makes of the upper layers. Screens that are not built yet are placeholders that
// show their name; badges, the effects facade and the menu backdrop come with the widgets and the board.
#include "kx/data/GameFactory.h"

namespace kx {

class KXFactory : public GameFactory {
public:
    std::shared_ptr<Achievement> makeAchievement(std::shared_ptr<tavix::Image> image, const std::string& textId, int x,
                                                 int y) override;
    std::shared_ptr<Effects> makeEffects() override;
    void initMenuBackdrop() override;
    std::shared_ptr<tavix::GameState> makeState(D id) override;
};

}  // namespace kx
