#include "kx/states/layout/CheckButton.h"

#include "kx/KX.h"
#include "kx/data/Config.h"
#include "kx/states/layout/ImageButton.h"
#include "kx/utils/Strings.h"
#include "org/brenlo/tavix/AppGameContainer.h"
#include "org/brenlo/tavix/GameContainer.h"

namespace kx {

CheckButton::CheckButton(tavix::GameContainer& container, tavix::StateBasedGame& game, bool checked, std::string type,
                         int x, int y, const std::shared_ptr<tavix::Animation>& animation,
                         std::shared_ptr<tavix::ComponentListener> listener)
    : Button(container, "CLICK"),
      rect(float(x), float(y), float(animation->getWidth()), float(animation->getHeight())),
      anim(animation->copy()),
      type(std::move(type)),
      sbg(&game),
      checked(checked) {
    anim->setPingPong(true);
    anim->stop();
    anim->setCurrentFrame(checked ? anim->getFrameCount() - 1 : 0);
    area = &rect;
    start(listener, true);
}

bool CheckButton::isWindowMode() const { return Strings::equalsIgnoreCase(type, "WINDOWMODE"); }

void CheckButton::switchState() {
    if (checked)
        anim->stopAt(0, -1);
    else
        anim->stopAt(anim->getFrameCount() - 1, 1);
    checked = !checked;
    if (isWindowMode() && anim->isStopped()) waitForAction = true;
    anim->start();
}

void CheckButton::render(tavix::GameContainer& container, tavix::Graphics&) {
    ImageButton::Corner at = ImageButton::centred(anim->getWidth(), anim->getHeight(), rect);
    anim->draw(float(at.x), float(at.y));
    // The display changes only once the box has finished moving.
    if (waitForAction && isWindowMode() && anim->isStopped()) {
        waitForAction = false;
        const bool fullscreen = !Config::options->getOptions().windowMode;
        // Start-up's own choice: full screen falls back where the screen lacks the game's mode, and a window
        // gets the size a start in a window gives.
        if (auto* app = dynamic_cast<tavix::AppGameContainer*>(&container)) {
            KX::chooseDisplay(*app, fullscreen);
        } else {
            container.setFullscreen(fullscreen);
        }
    }
    updateImage();
}

}  // namespace kx
