/*
 * Builds image buttons whose hit area is the image's own rectangle. They swap the current picture
 * as Button reports the pointer's state, and draw that picture centred in the rectangle before
 * calling updateImage.
 */
#include "kx/states/layout/ImageButton.h"

namespace kx {

ImageButton::ImageButton(tavix::GameContainer& container, int x, int y, std::shared_ptr<tavix::Image> image,
                         std::shared_ptr<tavix::Image> overImage, std::string sound)
    : Button(container, std::move(sound)),
      rect(float(x), float(y), float(image->getWidth()), float(image->getHeight())),
      image(image),
      overImage(std::move(overImage)),
      current(image) {
    // Button's hit test reads area, which now points at this object's rect, so setLocation moves
    // the hit area too.
    area = &rect;
}

ImageButton::ImageButton(tavix::GameContainer& container, int x, int y, std::shared_ptr<tavix::Image> image,
                         std::shared_ptr<tavix::Image> overImage, std::string sound,
                         std::shared_ptr<tavix::ComponentListener> listener)
    : ImageButton(container, x, y, std::move(image), std::move(overImage), std::move(sound)) {
    // Delegates first, so that rect, the pictures and area exist before start receives the
    // listener.
    start(listener, true);
}

void ImageButton::showHover() {
    if (overImage) current = overImage;
}

ImageButton::Corner ImageButton::centred(int width, int height, const tavix::Shape& in) {
    // Example: a 40-wide picture in a rect at x 100 and 50 wide gives 100 + (50 - 40) / 2 = 105. A
    // 61-wide picture gives 100 + (-11) / 2 = 95, so it hangs over both sides.
    return {int(in.getX()) + (int(in.getWidth()) - width) / 2, int(in.getY()) + (int(in.getHeight()) - height) / 2};
}

void ImageButton::render(tavix::GameContainer&, tavix::Graphics&) {
    Corner at = centred(current->getWidth(), current->getHeight(), rect);
    current->draw(float(at.x), float(at.y));
    updateImage();
}

}  // namespace kx
