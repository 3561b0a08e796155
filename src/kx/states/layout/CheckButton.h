#pragma once
// An animated check box. The click only tells the listener, which calls switchState: the animation runs
// to its other end (ping-pong). A "WINDOWMODE" box switches the display only once that animation has
// come to rest, to the window or full screen the options now ask for, chosen as at start-up (KX::chooseDisplay).
#include <memory>
#include <string>

#include "kx/states/layout/Button.h"
#include "org/brenlo/tavix/Animation.h"
#include "org/brenlo/tavix/geom/Rectangle.h"

namespace tavix {
class StateBasedGame;
}

namespace kx {

class CheckButton : public Button {
public:
    /// The box plays its own copy of `animation` (it changes the playing), advancing on its own clock.
    CheckButton(tavix::GameContainer& container, tavix::StateBasedGame& game, bool checked, std::string type, int x,
                int y, const std::shared_ptr<tavix::Animation>& animation,
                std::shared_ptr<tavix::ComponentListener> listener);

    void render(tavix::GameContainer& container, tavix::Graphics& g) override;

    void switchState();
    bool isChecked() const { return checked; }
    bool isAnimated() const { return !anim->isStopped(); }
    void setX(int nx) { rect.setX(float(nx)); }
    void setY(int ny) { rect.setY(float(ny)); }
    int getWidth() override { return int(rect.getWidth()); }
    int getHeight() override { return int(rect.getHeight()); }
    void setLocation(int nx, int ny) override { rect.setLocation(float(nx), float(ny)); }
    const std::shared_ptr<tavix::Animation>& getAnimation() const { return anim; }

protected:
    void showNormal() override {}
    void showHover() override {}
    void showPressed() override {}

private:
    bool isWindowMode() const;

    tavix::Rectangle rect;
    std::shared_ptr<tavix::Animation> anim;
    std::string type;
    tavix::StateBasedGame* sbg;
    bool checked;
    bool waitForAction = false;
};

}  // namespace kx
