#pragma once
// What loading the resources makes of the game's upper layers: the badges, the effects facade, the menu
// backdrop and the screens. The game object installs one, so the data layer does not depend on them.
#include <memory>
#include <string>

#include "kx/data/enums/D.h"

namespace tavix {
class GameState;
class Image;
}  // namespace tavix

namespace kx {

class Achievement;
class Effects;

class GameFactory {
public:
    virtual ~GameFactory() = default;
    /// A badge over the image, with the dictionary id of its caption and its place on the achievements screen.
    virtual std::shared_ptr<Achievement> makeAchievement(std::shared_ptr<tavix::Image> image, const std::string& textId,
                                                         int x, int y) = 0;
    /// The one effects facade of the run.
    virtual std::shared_ptr<Effects> makeEffects() = 0;
    /// Prepares the menu backdrop; called once, after every resource is registered.
    virtual void initMenuBackdrop() = 0;
    /// The screen or play state of that id.
    virtual std::shared_ptr<tavix::GameState> makeState(D id) = 0;
};

}  // namespace kx
