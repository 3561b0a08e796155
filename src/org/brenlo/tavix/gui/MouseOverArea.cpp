/*
 * Builds a clickable area from a Shape that serves both as the hit test and as the place where the
 * component is drawn. The input callbacks only record whether the pointer is over the area and
 * whether the left button is down. render draws the current image or colour and then calls
 * updateImage, which steps through NORMAL, MOUSE_OVER and MOUSE_DOWN, plays sounds and notifies
 * listeners. Every constructor ends in the shape form, which registers with the input handler and
 * reads the live mouse state.
 */
#include "org/brenlo/tavix/gui/MouseOverArea.h"

#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/Graphics.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/Input.h"
#include "org/brenlo/tavix/Sound.h"
#include "org/brenlo/tavix/geom/Rectangle.h"

namespace tavix {

// The image is dereferenced to take its size, so this form and the listener form built on it need
// a non-null image.
MouseOverArea::MouseOverArea(GameContainer& container, std::shared_ptr<Image> image, int x, int y)
    : MouseOverArea(container, image, x, y, image->getWidth(), image->getHeight()) {}

MouseOverArea::MouseOverArea(GameContainer& container, std::shared_ptr<Image> image, int x, int y, int width,
                             int height)
    : MouseOverArea(container, std::move(image),
                    std::make_shared<Rectangle>(static_cast<float>(x), static_cast<float>(y),
                                                static_cast<float>(width), static_cast<float>(height))) {}

MouseOverArea::MouseOverArea(GameContainer& container, std::shared_ptr<Image> image, int x, int y,
                             std::shared_ptr<ComponentListener> listener)
    : MouseOverArea(container, std::move(image), x, y) {
    addListener(std::move(listener));
}

MouseOverArea::MouseOverArea(GameContainer& container, std::shared_ptr<Image> image, int x, int y, int width,
                             int height, std::shared_ptr<ComponentListener> listener)
    : MouseOverArea(container, std::move(image), x, y, width, height) {
    addListener(std::move(listener));
}

MouseOverArea::MouseOverArea(GameContainer& container, std::shared_ptr<Image> image, std::shared_ptr<Shape> shape)
    : AbstractComponent(container, true), area(std::move(shape)) {
    normalImage = image;
    currentImage = image;
    mouseOverImage = image;
    mouseDownImage = image;
    currentColor = normalColor;
    // The starting state comes from the live mouse. When the area is created under a button that
    // is already held, updateImage finds mouseUp false and does not activate.
    over = area->contains(static_cast<float>(input->getMouseX()), static_cast<float>(input->getMouseY()));
    mouseDown = input->isMouseButtonDown(0);
    updateImage();
}

void MouseOverArea::setLocation(int x, int y) { setLocation(static_cast<float>(x), static_cast<float>(y)); }

void MouseOverArea::setLocation(float x, float y) {
    // Without an area, the call does nothing.
    if (!area) return;
    area->setX(x);
    area->setY(y);
}

void MouseOverArea::setX(float x) { area->setX(x); }
void MouseOverArea::setY(float y) { area->setY(y); }

int MouseOverArea::getX() { return static_cast<int>(area->getX()); }
int MouseOverArea::getY() { return static_cast<int>(area->getY()); }
// The width is taken from the shape's bounds and truncated. Example: x = 10.5 and maxX = 40.2 give
// 29.7, which becomes 29.
int MouseOverArea::getWidth() { return static_cast<int>(area->getMaxX() - area->getX()); }
int MouseOverArea::getHeight() { return static_cast<int>(area->getMaxY() - area->getY()); }

void MouseOverArea::mouseMoved(int, int, int newx, int newy) {
    over = area->contains(static_cast<float>(newx), static_cast<float>(newy));
}

// A drag is handled like a move, so over stays current while a button is held.
void MouseOverArea::mouseDragged(int oldx, int oldy, int newx, int newy) { mouseMoved(oldx, oldy, newx, newy); }

void MouseOverArea::mousePressed(int button, int x, int y) {
    over = area->contains(static_cast<float>(x), static_cast<float>(y));
    // Only the left button, button 0, counts as a press; other buttons update over alone.
    if (button == 0) mouseDown = true;
}

void MouseOverArea::mouseReleased(int button, int x, int y) {
    over = area->contains(static_cast<float>(x), static_cast<float>(y));
    // Releasing the left button clears mouseDown, so the next updateImage shows the hover look and
    // sets mouseUp again.
    if (button == 0) mouseDown = false;
}

void MouseOverArea::render(GameContainer&, Graphics& g) {
    if (currentImage) {
        // The image is centred in the box using integer halves. Example: a box 100 wide holding an
        // image 64 wide starts the image 18 pixels from the area's x; an image larger than the box
        // gets a negative offset.
        int x = static_cast<int>(area->getX() + static_cast<float>((getWidth() - currentImage->getWidth()) / 2));
        int y = static_cast<int>(area->getY() + static_cast<float>((getHeight() - currentImage->getHeight()) / 2));
        currentImage->draw(static_cast<float>(x), static_cast<float>(y), currentColor);
    } else {
        g.setColor(currentColor);
        g.fill(*area);
    }
    // The look is updated after drawing, so a state change first shows on the next frame.
    updateImage();
}

// Activation needs the pointer seen over the area with the button up first (mouseUp), so a press
// dragged in from outside, or held when the area was made, does nothing.
void MouseOverArea::updateImage() {
    if (!over) {
        currentImage = normalImage;
        currentColor = normalColor;
        mouseUp = false;
        state = NORMAL;
        mouseDown = false;
        return;
    }
    if (mouseDown) {
        // Activation fires once per press: after it, state is MOUSE_DOWN and mouseUp is false. The
        // next activation needs a frame over the area with the button up.
        if (state != MOUSE_DOWN && mouseUp) {
            if (mouseDownSound) mouseDownSound->play();
            currentImage = mouseDownImage;
            currentColor = mouseDownColor;
            state = MOUSE_DOWN;
            notifyListeners();
            mouseUp = false;
        }
        return;
    }
    // Seeing the pointer over the area with the button up is what makes the next press eligible to
    // activate.
    mouseUp = true;
    currentImage = mouseOverImage;
    currentColor = mouseOverColor;
    // The hover sound plays once as the pointer comes over (or back after a press), not every frame.
    if (state != MOUSE_OVER && mouseOverSound) mouseOverSound->play();
    state = MOUSE_OVER;
    mouseDown = false;
}

}  // namespace tavix
