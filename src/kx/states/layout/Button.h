#pragma once
// What every clickable widget of the game shares: the click model. The click is decided in the button's
// own render (updateImage), so a button acts only while its owner draws it. Each left press that the
// frame's input read inside the hit area clicks once (the release plays no part), also when the button
// came up again before the draw; a press that something else acted on first, a press from before the
// button was made and a held button do not. While a message box is current only the box's own button
// clicks. Mouse callbacks keep `over` and the held state for the look.
#include <cstdint>
#include <memory>
#include <string>

#include "org/brenlo/tavix/geom/Shape.h"
#include "org/brenlo/tavix/gui/AbstractComponent.h"
#include "org/brenlo/tavix/gui/ComponentListener.h"

namespace kx {

class Button : public tavix::AbstractComponent {
public:
    // Per-instance, as every kind sets them; MOUSE_OVER is never stored in `state`.
    const int NORMAL = 1;
    const int MOUSE_DOWN = 2;
    const int MOUSE_OVER = 3;

    void mouseMoved(int oldx, int oldy, int newx, int newy) override;
    void mouseDragged(int oldx, int oldy, int newx, int newy) override;
    void mousePressed(int button, int x, int y) override;
    void mouseReleased(int button, int x, int y) override;

    /// The click model; run at the end of every render. It may notify the listeners.
    void updateImage();

    bool isMouseOver() const { return over; }
    int getState() const { return state; }
    /// The hit area's left and top, truncated.
    int getX() override;
    int getY() override;
    /// The text kinds report no size and cannot be moved; the kinds with an area of their own override these.
    int getWidth() override { return -1; }
    int getHeight() override { return -1; }
    void setLocation(int, int) override {}

protected:
    Button(tavix::GameContainer& container, std::string sound);
    ~Button() override;

    /// The end of every kind's constructor: the listener (when given), the pointer's state now, and a
    /// first updateImage (which may already arm the button).
    void start(const std::shared_ptr<tavix::ComponentListener>& listener, bool runUpdate);
    bool hits(int x, int y) const;

    virtual void showNormal() = 0;
    virtual void showHover() = 0;
    virtual void showPressed() = 0;
    /// The boxes' text buttons work while a box is current.
    virtual bool ignoresMessages() const { return false; }
    /// A locked mode button never clicks.
    virtual bool canClick() const { return true; }
    /// The hit area; absent while the kind is being built.
    const tavix::Shape* area = nullptr;
    int state;
    bool over = false;
    bool mouseDown = false;
    bool mouseUp = false;
    std::string sound;

private:
    void click();

    /// Presses with a lower serial happened before the button existed.
    int64_t since = 0;
    /// Cleared when the button goes: a listener may end the button's owner, and the button with it.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace kx
