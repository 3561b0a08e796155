#pragma once
// A button listener made of a function, for screens whose buttons each do one thing.
#include <functional>
#include <memory>

#include "org/brenlo/tavix/gui/ComponentListener.h"

namespace kx {

class ClickListener : public tavix::ComponentListener {
public:
    explicit ClickListener(std::function<void()> action) : action(std::move(action)) {}
    void componentActivated(tavix::AbstractComponent&) override { action(); }

    static std::shared_ptr<ClickListener> of(std::function<void()> action) {
        return std::make_shared<ClickListener>(std::move(action));
    }

private:
    std::function<void()> action;
};

}  // namespace kx
