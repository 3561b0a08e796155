/*
 * Builds a mode button on ImageButton's constructor without a listener. It keeps the hover look
 * away while locked and draws the lock picture over the current one, at the same centred corner.
 */
#include "kx/states/layout/GameButton.h"

namespace kx {

GameButton::GameButton(tavix::GameContainer& container, int x, int y, std::shared_ptr<tavix::Image> image,
                       std::shared_ptr<tavix::Image> overImage, std::shared_ptr<tavix::Image> lockImage, bool locked,
                       std::string sound, std::shared_ptr<tavix::ComponentListener> listener)
    : ImageButton(container, x, y, std::move(image), std::move(overImage), std::move(sound)),
      locked(locked),
      lockImage(std::move(lockImage)) {
    // The listener is handed over here, after locked and lockImage are set.
    start(listener, true);
}

void GameButton::showHover() {
    if (!locked) ImageButton::showHover();
}

void GameButton::render(tavix::GameContainer&, tavix::Graphics&) {
    Corner at = centred(current->getWidth(), current->getHeight(), rect);
    current->draw(float(at.x), float(at.y));
    // The lock is drawn after the picture, so it lies on top. A locked button without a lockImage
    // shows only its picture.
    if (locked && lockImage) lockImage->draw(float(at.x), float(at.y));
    updateImage();
}

}  // namespace kx
