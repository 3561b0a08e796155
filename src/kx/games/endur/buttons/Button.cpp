/*
 * Charging, lock stages and animation of one colour button. The constructor builds the lock
 * overlay and resets the charge. addCount raises the charge and lights the button at breakCount.
 * Each update grows the button in, shrinks it away, or glides and breathes it, and breaks the lock
 * at 10 and 20 charges. render draws the button scaled, lit, or fading in under its lock.
 */
#include "kx/games/endur/buttons/Button.h"

#include "kx/utils/Motion.h"
#include "org/brenlo/tavix/Color.h"

namespace kx::endur {

Button::Button(D type, std::shared_ptr<tavix::Image> offPicture, std::shared_ptr<tavix::Image> onPicture, int idx,
               int x, int y, std::shared_ptr<tavix::Animation> locksAnimation)
    : idx(idx), type(type), x(float(x)), y(float(y)), mtX(float(x)), mtY(float(y)), img(std::move(onPicture)),
      bgimg(std::move(offPicture)) {
    // With no animation an empty picture still gives a non-null overlay, which Reset, update and
    // render call without a check; the overlay carries the colour's idx and starts at the button's
    // position.
    locks = locksAnimation ? std::make_shared<ImageView>(std::move(locksAnimation), type.idx, -1, this->x, this->y)
                           : std::make_shared<ImageView>(std::shared_ptr<tavix::Image>(), type.idx, -1, this->x,
                                                         this->y);
    Reset();
}

void Button::Reset() {
    count = 0.0f;
    locks->setStartFrame();
    scale = 1.0f;
    chains = 2;
    pulse = false;
    enabled = false;
    chained = true;
}

float Button::addCount() {
    count += 1.0f;
    // The test is >= rather than ==, so with breakCount 30 the 30th call lights the button and
    // later calls keep it lit.
    if (count >= breakCount) {
        pulse = true;
        enabled = true;
    }
    return count;
}

void Button::dismount() {
    scale = 1.0f;
    dismount_ = true;
}

void Button::mount() {
    scale = 0.0f;
    mount_ = true;
}

void Button::setImage(const std::shared_ptr<tavix::Image>& picture) { img = picture ? picture->copy() : nullptr; }

void Button::setPosition(float toX, float toY) {
    x = mtX = toX;
    y = mtY = toY;
}

void Button::update(int delta) {
    if (mount_) {
        // While growing in or shrinking away, the early return holds back the glide, the breathing
        // and the lock stages.
        if (motion::grow(scale, MOUNT_STEP)) mount_ = false;
        return;
    }
    if (dismount_) {
        if (motion::shrink(scale, DISMOUNT_STEP)) dismount_ = false;
        return;
    }
    // The step grows with the frame's time: 0.8 times a 16 ms frame is 12.8 pixels.
    const motion::Glide speed{GLIDE_PER_MS * float(delta)};
    if (!motion::glide(x, y, mtX, mtY, speed, speed)) moving = false;
    if (pulse) motion::breathe(scale, grow, PULSE_LOW, PULSE_HIGH, PULSE_STEP);
    if (chained) {
        // The else-if breaks at most one stage per update: a count going from 9 to 25 takes two
        // frames to reach end frame 9, and clearing chained then stops these checks.
        if (count >= 10.0f && chains == 2) {
            locks->setEndFrame(5);
            chains = 1;
        } else if (count >= 20.0f && chains == 1) {
            locks->setEndFrame(9);
            chains = 0;
            chained = false;
        }
    }
    locks->update(delta);
}

void Button::render() {
    // Growing, shrinking or breathing all draw a scaled copy centred on the 70-pixel square, at x
    // + 35.
    if (scale != 1.0f) {
        if (!img) return;
        auto scaled = img->getScaledCopy(scale);
        // A scale near zero can give an empty copy, and that copy is not drawn.
        if (scaled->getWidth() > 0 && scaled->getHeight() > 0) scaled->drawCentered(x + SIZE / 2, y + SIZE / 2);
    } else if (enabled) {
        if (img) img->draw(x, y);
    } else {
        if (bgimg) bgimg->draw(x, y - 3);
        // The lit picture fades in with the charge: 15 of 30 charges draws it half opaque.
        if (img) img->draw(x, y, tavix::Color(1.0f, 1.0f, 1.0f, count / breakCount));
        // The lock is moved with the button so it follows the glide.
        locks->x = x;
        locks->y = y;
        if (locks->getAnimation() || locks->getImage()) locks->render();
    }
}

}  // namespace kx::endur
