#pragma once
// Base of the on-screen components: each listens to the input handler itself, ahead of the game and
// of every component made before it, keeps its own focus and tells its listeners when activated.
#include <memory>
#include <vector>

#include "org/brenlo/tavix/InputAdapter.h"
#include "org/brenlo/tavix/gui/ComponentListener.h"

namespace tavix {

class GameContainer;
class Graphics;
class Input;

class AbstractComponent : public InputAdapter {
public:
    /// With registerListener the component joins the head of the container's input lists at once;
    /// the container must have its input handler by then.
    AbstractComponent(GameContainer& container, bool registerListener);
    /// Stops receiving input; the handler drops the component's entry at its next poll.
    ~AbstractComponent() override;
    AbstractComponent(const AbstractComponent&) = delete;
    AbstractComponent& operator=(const AbstractComponent&) = delete;

    virtual void addListener(std::shared_ptr<ComponentListener> listener);
    /// Leaves the input handler's lists.
    virtual void clear();
    /// Keeps the current input event from the listeners behind this component.
    virtual void consumeEvent();
    virtual int getHeight() = 0;
    virtual int getWidth() = 0;
    virtual int getX() = 0;
    virtual int getY() = 0;
    virtual bool hasFocus() { return focus; }
    virtual void notifyListeners();
    virtual void removeListener(const std::shared_ptr<ComponentListener>& listener);
    virtual void render(GameContainer& container, Graphics& g) = 0;
    /// At most one component holds the focus: taking it takes it from the holder.
    virtual void setFocus(bool focus);
    virtual void setLocation(int x, int y) = 0;

    /// A release of any button gives the focus when inside the box (edges included) and takes it otherwise.
    void mouseReleased(int button, int x, int y) override;

protected:
    static AbstractComponent* currentFocus;

    GameContainer* gc;
    std::vector<std::shared_ptr<ComponentListener>> listeners;
    bool focus = false;
    Input* input = nullptr;

private:
    class Relay;
    /// What the input handler holds: it forwards to this component until the component goes away.
    std::shared_ptr<Relay> lst;
};

}  // namespace tavix
