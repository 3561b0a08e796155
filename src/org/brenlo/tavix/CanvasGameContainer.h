#pragma once
// A game container inside a widget of a host GUI toolkit instead of its own window: set-up and every
// frame run as tasks posted to the toolkit's event thread.
#include <memory>

#include "org/brenlo/tavix/AppGameContainer.h"
#include "org/brenlo/tavix/HostWidget.h"

namespace tavix {

class CanvasGameContainer {
public:
    /// The container the canvas drives: an AppGameContainer sized by the widget.
    class Container : public AppGameContainer {
    public:
        Container(std::shared_ptr<HostWidget> widget, std::shared_ptr<Game> game, bool shared,
                  std::shared_ptr<Platform> platform, std::shared_ptr<Clock> clock,
                  std::shared_ptr<ContainerBackEnd> backEnd);

        /// The widget's current size.
        int getWidth() override { return widget->getWidth(); }
        int getHeight() override { return widget->getHeight(); }
        /// Running and the widget can be shown.
        bool running() override;
        /// Follows the widget's size with a windowed display mode; a failure is logged.
        virtual void checkDimensions();
        bool isForceExit() const { return forceExit; }

    private:
        std::shared_ptr<HostWidget> widget;
    };

    CanvasGameContainer(std::shared_ptr<HostWidget> widget, std::shared_ptr<Game> game);
    /// With shared, the display shares the context of a pbuffer (see GameContainer::enableSharedContext).
    CanvasGameContainer(std::shared_ptr<HostWidget> widget, std::shared_ptr<Game> game, bool shared);
    /// With an explicit platform, clock and back end for the inner container.
    CanvasGameContainer(std::shared_ptr<HostWidget> widget, std::shared_ptr<Game> game, bool shared,
                        std::shared_ptr<Platform> platform, std::shared_ptr<Clock> clock,
                        std::shared_ptr<ContainerBackEnd> backEnd);
    ~CanvasGameContainer();
    CanvasGameContainer(const CanvasGameContainer&) = delete;
    CanvasGameContainer& operator=(const CanvasGameContainer&) = delete;

    /// Posts the set-up task. Its failure is logged and thrown out of the task as TavixException, to the
    /// host toolkit that runs it; no process is ended.
    void start();
    Container& getContainer() { return *container; }
    void dispose() {}

private:
    void scheduleUpdate();

    std::shared_ptr<HostWidget> widget;
    std::shared_ptr<Game> game;
    std::unique_ptr<Container> container;
    // Tasks still queued when the canvas goes find this expired and do nothing.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace tavix
