#include "kx/states/messages/MessageBox.h"

#include <algorithm>

#include "kx/data/Config.h"
#include "org/brenlo/tavix/AngelCodeFont.h"
#include "kx/data/Dictionary.h"
#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/Input.h"
#include "org/brenlo/tavix/state/StateBasedGame.h"

namespace kx {

namespace {

class CloseListener : public tavix::ComponentListener {
public:
    explicit CloseListener(MessageBox& box) : box(box) {}
    void componentActivated(tavix::AbstractComponent&) override { box.close(); }

private:
    MessageBox& box;  // the box owns the button that holds this listener
};

}  // namespace

MessageBox::MessageBox(D type, D key) : type(type), key(key) {}

void MessageBox::close() {
    if (!ready()) return;
    fadeTime = FADE_OUT_MS;
    fadeOut = true;
}

void MessageBox::makeButton(tavix::GameContainer& container, const std::string& textId) {
    button = std::make_unique<TextButton>(container, text(textId), "fMOn35", "fMOff35", 372, 595, 300, 50, "CLICK",
                                          closeListener());
    button->setBoxButton();
}

std::shared_ptr<tavix::ComponentListener> MessageBox::closeListener() { return std::make_shared<CloseListener>(*this); }

bool MessageBox::fade(tavix::StateBasedGame& game, int delta) {
    if (fadeOut)
        color.a = std::max(0.0f, color.a - fadeStep(delta));
    else if (fadeIn)
        color.a = std::min(1.0f, color.a + fadeStep(delta));
    // Only a box that was closed goes: a first frame of 0 ms leaves a new box at alpha 0 too.
    if (fadeOut && color.a <= 0.0f) {
        // Presses of this frame came while the box was up: the screen or board beneath must not take them.
        if (tavix::GameContainer* container = game.getContainer())
            if (tavix::Input* input = container->getInput()) input->takeAllMousePresses();
        const D kind = type, what = key;
        const Closing then = closing();
        Config::profiles->removeMessage(kind, what);  // may be the box's end
        if (then == Closing::NEXT_LEVEL) game.loadLevel(game.level.NEXT, false);
        if (then == Closing::SAME_LEVEL) game.loadLevel(game.level.LEVEL, false);
        return true;
    }
    if (color.a >= 1.0f) fadeIn = false;
    return false;
}

std::shared_ptr<tavix::Image> MessageBox::sprite(const std::string& name) {
    return Config::getInstance().getImage("MESSAGES", name);
}

std::string MessageBox::text(const std::string& id) { return Dictionary::getInstance().get(id).value_or(""); }

}  // namespace kx
