/*
 * Builds and draws the yes-or-no box that the quit and delete screens use. The title text comes
 * from the dictionary. The message is used exactly as passed, and a caller that needs dictionary
 * text with a name in it sets it later through messageLabel. The two buttons run the caller's
 * callbacks through menus::unlessMoving. init must run before render or messageLabel, because both
 * dereference the pointers it fills.
 */
#include "kx/states/menus/Question.h"

#include "kx/data/Config.h"
#include "kx/states/menus/MenuScreen.h"
#include "org/brenlo/tavix/AngelCodeFont.h"

namespace kx {

void Question::init(tavix::GameContainer& container, tavix::StateBasedGame& game, const std::string& titleId,
                    const std::string& message, int messageY, std::function<void()> onOk,
                    std::function<void()> onCancel) {
    Config& config = Config::getInstance();
    lTitle = std::make_unique<TextLabel>(menus::text(titleId), config.getFont("fMOff50"), 212, 180, 600, 50,
                                         D::CENTER_ALIGNMENT, D::CENTER_ALIGNMENT, false);
    // Only the message's y comes from the caller; x, width and height are fixed, like the title's.
    lMessage = std::make_unique<TextLabel>(message, config.getFont("fM35"), 212, messageY, 600, 50,
                                           D::CENTER_ALIGNMENT, D::CENTER_ALIGNMENT, false);
    bOk = std::make_unique<TextButton>(container, menus::text("ok"), "fMOn40", "fMOff40", 302, 380, 180, 50, "CLICK",
                                       menus::unlessMoving(game, std::move(onOk)));
    bCancel = std::make_unique<TextButton>(container, menus::text("cancel"), "fMOn40", "fMOff40", 522, 380, 180, 50,
                                           "CANCEL", menus::unlessMoving(game, std::move(onCancel)));
}

void Question::render(tavix::GameContainer& container, tavix::Graphics& g) {
    menus::drawBackdrop(g);
    menus::drawSprite("DIALOG1", 242, 206);
    lTitle->render(g);
    lMessage->render(g);
    bCancel->render(container, g);
    // Ok is drawn after cancel, so it is the last part of the box drawn.
    bOk->render(container, g);
}

}  // namespace kx
