/*
 * Runs a game inside a host toolkit's widget. The canvas owns an AppGameContainer sized by the
 * widget and drives it through tasks posted to the widget. start posts set-up, which ends by
 * calling scheduleUpdate; each update task runs one game loop, resizes the display if the widget
 * changed, then posts the next. A shared flag lets queued tasks notice that the canvas has been
 * destroyed.
 */
#include "org/brenlo/tavix/CanvasGameContainer.h"

#include "org/brenlo/tavix/ContainerBackEnd.h"
#include "org/brenlo/tavix/Input.h"
#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/platform/Platform.h"
#include "org/brenlo/tavix/util/Clock.h"
#include "org/brenlo/tavix/util/Log.h"

namespace tavix {

CanvasGameContainer::Container::Container(std::shared_ptr<HostWidget> widget, std::shared_ptr<Game> game,
                                          bool shared, std::shared_ptr<Platform> platform,
                                          std::shared_ptr<Clock> clock, std::shared_ptr<ContainerBackEnd> backEnd)
    : AppGameContainer(std::move(game), widget->getWidth(), widget->getHeight(), false, std::move(platform),
                       std::move(clock), std::move(backEnd)),
      widget(widget) {
    width = widget->getWidth();
    height = widget->getHeight();
    if (shared) enableSharedContext();
}

bool CanvasGameContainer::Container::running() { return AppGameContainer::running() && widget->isDisplayable(); }

void CanvasGameContainer::Container::checkDimensions() {
    // Compares against the recorded size, so nothing happens while the widget keeps its size.
    if (width == widget->getWidth() && height == widget->getHeight()) return;
    try {
        setDisplayMode(widget->getWidth(), widget->getHeight(), false);
    } catch (const TavixException& e) {
        Log::error(e);
    }
}

CanvasGameContainer::CanvasGameContainer(std::shared_ptr<HostWidget> widget, std::shared_ptr<Game> game)
    : CanvasGameContainer(std::move(widget), std::move(game), false) {}

CanvasGameContainer::CanvasGameContainer(std::shared_ptr<HostWidget> widget, std::shared_ptr<Game> game, bool shared)
    : CanvasGameContainer(std::move(widget), std::move(game), shared, Platform::getDefault(), Clock::getDefault(),
                          GameContainer::getDefaultBackEnd()) {}

CanvasGameContainer::CanvasGameContainer(std::shared_ptr<HostWidget> widget, std::shared_ptr<Game> game, bool shared,
                                         std::shared_ptr<Platform> platform, std::shared_ptr<Clock> clock,
                                         std::shared_ptr<ContainerBackEnd> backEnd)
    : widget(std::move(widget)), game(std::move(game)) {
    this->widget->requestFocus();
    // Sized before the Container is made, because its constructor reads the widget's size.
    this->widget->setSize(500, 500);
    container = std::make_unique<Container>(this->widget, this->game, shared, std::move(platform), std::move(clock),
                                            std::move(backEnd));
    // A finished loop must not end the host program.
    container->setForceExit(false);
}

// Dropping the flag expires every weak copy held by queued tasks, so they return without touching
// this destroyed object.
CanvasGameContainer::~CanvasGameContainer() { alive.reset(); }

void CanvasGameContainer::start() {
    std::weak_ptr<bool> live = alive;
    widget->post([this, live] {
        if (live.expired()) return;
        try {
            // Controllers are disabled and the platform is given the widget's native handle before
            // setup runs.
            Input::disableControllers();
            try {
                container->getPlatform().setParent(widget->getNativeHandle());
            } catch (const std::exception&) {
                throw TavixException("Failed to setParent of canvas", std::current_exception());
            }
            container->setup();
            scheduleUpdate();
        } catch (const TavixException& e) {
            // The host program decides what a failed start means; ending it here would report success.
            Log::error(e);
            throw;
        }
    });
}

void CanvasGameContainer::scheduleUpdate() {
    // A hidden widget ends the chain of update tasks, and in this class only start begins a new
    // one.
    if (!widget->isVisible()) return;
    std::weak_ptr<bool> live = alive;
    widget->post([this, live] {
        if (live.expired()) return;
        try {
            container->gameLoop();
        } catch (const TavixException& e) {
            // A failed frame is logged and the loop goes on with the size check and the next task.
            Log::error(e);
        }
        container->checkDimensions();
        scheduleUpdate();
    });
}

}  // namespace tavix
