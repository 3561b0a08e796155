#pragma once
// The yes-or-no box of the quit and delete screens: a title and a message on the small dialog sheet over
// the menu backdrop, "ok" and "cancel" below them.
#include <functional>
#include <memory>
#include <string>

#include "kx/states/layout/TextButton.h"
#include "kx/states/layout/TextLabel.h"

namespace tavix {
class GameContainer;
class Graphics;
class StateBasedGame;
}  // namespace tavix

namespace kx {

class Question {
public:
    /// Both actions run only while no transition does.
    void init(tavix::GameContainer& container, tavix::StateBasedGame& game, const std::string& titleId,
              const std::string& message, int messageY, std::function<void()> onOk, std::function<void()> onCancel);
    void render(tavix::GameContainer& container, tavix::Graphics& g);

    TextLabel& messageLabel() { return *lMessage; }
    const TextLabel& messageLabel() const { return *lMessage; }

private:
    std::unique_ptr<TextButton> bOk, bCancel;
    std::unique_ptr<TextLabel> lTitle, lMessage;
};

}  // namespace kx
