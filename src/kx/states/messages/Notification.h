#pragma once
// A modal message box; at most one is current (Config::curMsg), and while one is, the screens and
// boards ignore their input.
namespace tavix {
class GameContainer;
class Graphics;
class StateBasedGame;
}  // namespace tavix

namespace kx {

class Notification {
public:
    virtual ~Notification() = default;
    virtual void render(tavix::GameContainer& container, tavix::Graphics& g) = 0;
    virtual void update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) = 0;
};

}  // namespace kx
