#pragma once
// What the container drives: one game, initialised once, then updated and rendered every frame.
#include <string>

namespace tavix {

class GameContainer;
class Graphics;

class Game {
public:
    virtual ~Game() = default;
    /// Asked when the window's close button was pressed; true lets the loop end.
    virtual bool closeRequested() = 0;
    /// The window title, read once at set-up.
    virtual std::string getTitle() = 0;
    virtual void init(GameContainer& container) = 0;
    virtual void render(GameContainer& container, Graphics& g) = 0;
    /// delta: milliseconds of game time this update covers.
    virtual void update(GameContainer& container, int delta) = 0;
};

}  // namespace tavix
