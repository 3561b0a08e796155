/*
 * Moves and draws one image or animation. bounce, slam, moveLeft and moveRight change x and y at
 * once. moveTo, mount and dismount only set a target or a flag that update then works off step by
 * step. render picks one look in a fixed order: the construction tint, a scale other than 1, the
 * flash, an animation short of endFrame, a caller's tint, and last the plain image.
 */
#include "kx/states/layout/ImageView.h"

#include "kx/utils/Motion.h"

namespace kx {

ImageView::ImageView(std::shared_ptr<tavix::Image> image, float x, float y, std::optional<tavix::Color> tint)
    : img(std::move(image)), x(x), y(y), xOrig(x), yOrig(y), mtX(x), mtY(y), locked(std::move(tint)) {}

ImageView::ImageView(std::shared_ptr<tavix::Animation> animation, int pos, int idx, float x, float y)
    : anim(std::move(animation)), pos(pos), idx(idx), x(x), y(y), xOrig(x), yOrig(y), mtX(x), mtY(y) {
    // Frame 0's image is what the view shows and measures until the animation plays.
    img = anim->getImage(0);
    anim->setAutoUpdate(false);
    anim->stop();
    anim->setCurrentFrame(0);
}

ImageView::ImageView(std::shared_ptr<tavix::Image> image, int pos, int idx, float x, float y)
    : img(std::move(image)), pos(pos), idx(idx), x(x), y(y), xOrig(x), yOrig(y), mtX(x), mtY(y) {}

void ImageView::bounce(float step, float range) {
    // Example: with yOrig 100, range 10 and step 2, y climbs to 112 (the first value over 110) and
    // turns. It falls to 88 and turns again, so the swing overshoots by up to one step.
    y += down ? step : -step;
    if (y > yOrig + range) down = false;
    if (y < yOrig - range) down = true;
}

void ImageView::slam(float step, float range) {
    // The downward (growing y) move is five steps at once, the upward move one.
    y += down ? 5.0f * step : -step;
    if (y > yOrig + range) down = false;
    if (y < yOrig - range) down = true;
}

void ImageView::moveLeft(float distance) {
    x -= distance;
    // The wrap happens only once the whole image has left the left edge.
    if (x < -float(img->getWidth())) x = SCREEN_WIDTH;
}

void ImageView::moveRight(float distance) {
    x += distance;
    if (x > SCREEN_WIDTH) x = -float(img->getWidth());
}

void ImageView::moveTo(float targetX, float targetY) {
    mtX = targetX;
    mtY = targetY;
    moving = true;
}

void ImageView::mount() {
    // Starts near zero, so the first frame shows almost nothing. update then grows the scale
    // toward 1.
    scale = 0.000001f;
    mount_ = true;
}

void ImageView::dismount() {
    scale = 1.0f;
    dismount_ = true;
}

void ImageView::update(int delta) {
    if (mount_) {
        // The flag clears when grow reports it done. While a grow or shrink runs, the glide waits.
        if (motion::grow(scale, SCALE_STEP)) mount_ = false;
    } else if (dismount_) {
        if (motion::shrink(scale, SCALE_STEP)) dismount_ = false;
    } else {
        // 1 + delta pixels a frame, then single pixels over the last delta, landing exactly.
        const motion::Glide speed{1.0f, float(delta)};
        // moving is overwritten from glide on every update that runs no grow or shrink.
        moving = motion::glide(x, y, mtX, mtY, speed, speed);
    }
    // The view steps the animation itself with the frame's delta, since its own clock was switched
    // off.
    if (anim && !anim->isStopped()) anim->update(delta);
}

void ImageView::render() { render(std::nullopt); }

void ImageView::render(const std::optional<tavix::Color>& tint) {
    if (locked) {
        img->draw(x, y, *locked);
    } else if (scale != 1.0f) {
        // Centred on the middle of the cell, so the image grows and shrinks about that point
        // rather than its corner.
        img->getScaledCopy(scale)->drawCentered(x + CELL_HALF, y + CELL_HALF);
    } else if (flash) {
        img->draw(x, y, white);
    } else if (anim && anim->getFrame() != endFrame) {
        anim->draw(x, y);
        // The animation stops on endFrame - 1, and getFrame then never equals endFrame, so this
        // branch keeps drawing the stopped frame. With the default endFrame of -1, nothing here
        // ever stops it.
        if (anim->getFrame() == endFrame - 1) anim->stop();
    } else if (tint) {
        img->draw(x, y, *tint);
    } else {
        img->draw(x, y);
    }
}

void ImageView::setStartFrame() {
    // Only the frame moves; a stopped animation stays stopped until setEndFrame starts it.
    if (anim) anim->setCurrentFrame(0);
}

void ImageView::setEndFrame(int frame) {
    endFrame = frame;
    if (!anim) return;
    // A long frame (or a hitch) can step over the frame before the end in one update; the animation
    // then wraps to frame 0 and the view would show its start again. Have it come to rest there.
    if (frame > 0) anim->stopAt(frame - 1);
    // Started even when frame is 0 or less, which sets no stop point.
    anim->start();
}

}  // namespace kx
