/*
 * Plays a list of frames, each an image with a duration in milliseconds, kept in a shared vector
 * so that copies see the same list. Every constructor adds frames through addFrame, which rejects
 * a zero duration in checkDuration and then calls append. Playback state is nextChange, the
 * milliseconds left before the current frame ends, counted at the current speed. Time arrives
 * either from the clock in autoStep, when a draw call runs with automatic update on, or from
 * update's deltas. Both paths go to nextFrame, which moves through the frames and handles looping,
 * ping-pong and stopAt.
 */
#include "org/brenlo/tavix/Animation.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "org/brenlo/tavix/util/Clock.h"
#include "org/brenlo/tavix/util/Log.h"

namespace tavix {

namespace {

// Float to milliseconds, truncated toward zero; out-of-range values saturate instead of overflowing.
int64_t truncate(float value) {
    // NaN has no integer value, so it becomes 0.
    if (std::isnan(value)) return 0;
    // Casting a float outside int64's range is undefined, so values near that range are clamped
    // first.
    constexpr float limit = 9.2e18f;
    // Half the range leaves room for one more addition of the same size in nextFrame without
    // overflow.
    if (value >= limit) return std::numeric_limits<int64_t>::max() / 2;
    if (value <= -limit) return std::numeric_limits<int64_t>::min() / 2;
    return static_cast<int64_t>(value);
}

}  // namespace

Animation::Animation() : Animation(true) {}

Animation::Animation(bool autoUpdate) : autoUpdate(autoUpdate) {}

Animation::Animation(const std::vector<std::shared_ptr<Image>>& images, int duration)
    : Animation(images, duration, true) {}

// This constructor assigns its members in its body instead of delegating; the frames start from
// the member defaults.
Animation::Animation(const std::vector<std::shared_ptr<Image>>& images, int duration, bool autoUpdate) {
    for (const auto& image : images) addFrame(image, duration);
    currentFrame = 0;
    this->autoUpdate = autoUpdate;
}

Animation::Animation(const std::vector<std::shared_ptr<Image>>& images, const std::vector<int>& durations)
    : Animation(images, durations, true) {}

Animation::Animation(const std::vector<std::shared_ptr<Image>>& images, const std::vector<int>& durations,
                     bool autoUpdate)
    : autoUpdate(autoUpdate) {
    if (images.size() != durations.size()) throw std::runtime_error("There must be one duration per frame");
    // Frame i takes durations[i]; the size check above keeps both indexes in range.
    for (std::size_t i = 0; i < images.size(); i++) addFrame(images[i], durations[i]);
    currentFrame = 0;
}

Animation::Animation(const std::shared_ptr<SpriteSheet>& sheet, int duration)
    : Animation(sheet, 0, 0, sheet->getHorizontalCount() - 1, sheet->getVerticalCount() - 1, true, duration, true) {}

// currentFrame starts at -1 and is set to 0 only when a frame is appended, so an empty cell range
// keeps -1.
Animation::Animation(const std::shared_ptr<SpriteSheet>& sheet, int x1, int y1, int x2, int y2, bool horizontalScan,
                     int duration, bool autoUpdate)
    : currentFrame(-1), autoUpdate(autoUpdate) {
    if (horizontalScan) {
        for (int y = y1; y <= y2; y++) {
            // With horizontalScan a 3 by 2 range gives (0,0),(1,0),(2,0),(0,1),(1,1),(2,1);
            // otherwise columns come first.
            for (int x = x1; x <= x2; x++) addFrame(sheet->getSprite(x, y), duration);
        }
    } else {
        for (int x = x1; x <= x2; x++) {
            for (int y = y1; y <= y2; y++) addFrame(sheet->getSprite(x, y), duration);
        }
    }
}

Animation::Animation(std::shared_ptr<SpriteSheet> sheet, const std::vector<int>& frames,
                     const std::vector<int>& durations)
    : currentFrame(-1), spriteSheet(std::move(sheet)) {
    // Pairs are read from frames in order; an odd trailing value, and durations beyond the pair
    // count, are ignored.
    std::size_t pairs = frames.size() / 2;
    if (durations.size() < pairs) throw std::runtime_error("There must be one duration per frame");
    for (std::size_t i = 0; i < pairs; i++) addFrame(durations[i], frames[2 * i], frames[2 * i + 1]);
}

std::string Animation::toString() const {
    std::string text = "[Animation (" + std::to_string(frames->size()) + ") ";
    for (const Frame& frame : *frames) text += std::to_string(frame.duration) + ",";
    return text + "]";
}

// Example: 100 ms at speed 2 gives 50, and at speed 0.3 gives 333.33, truncated to 333.
int64_t Animation::scaled(int duration) const { return truncate(static_cast<float>(duration) / speed); }

void Animation::checkDuration(int duration) {
    // Only zero is rejected, so negative durations pass.
    if (duration == 0) {
        Log::error("Invalid duration: " + std::to_string(duration));
        throw std::runtime_error("Invalid duration: " + std::to_string(duration));
    }
}

void Animation::append(std::shared_ptr<Image> image, int duration, int x, int y) {
    // Only the first frame arms the timer; later appends leave the time left untouched.
    if (frames->empty()) nextChange = scaled(duration);
    frames->push_back(Frame{std::move(image), duration, x, y});
    // Every append sends playback back to frame 0.
    currentFrame = 0;
}

void Animation::addFrame(std::shared_ptr<Image> frame, int duration) {
    checkDuration(duration);
    append(std::move(frame), duration, -1, -1);
}

void Animation::addFrame(int duration, int x, int y) {
    checkDuration(duration);
    if (!spriteSheet) throw std::logic_error("The animation has no sprite sheet");
    append(spriteSheet->getSubImage(x, y), duration, x, y);
}

std::shared_ptr<Animation> Animation::copy() const {
    auto copied = std::make_shared<Animation>(autoUpdate);
    // The frame vector is shared, not duplicated: setDuration or addFrame on either animation
    // changes both.
    copied->frames = frames;
    copied->spriteSheet = spriteSheet;
    copied->direction = direction;
    copied->loop = loop;
    copied->pingPong = pingPong;
    copied->speed = speed;
    return copied;
}

const Animation::Frame& Animation::frameAt(int index) const {
    // Both -1, the index of an animation built empty from a sheet range, and any index past the
    // end throw here.
    if (index < 0 || index >= static_cast<int>(frames->size())) {
        throw std::out_of_range("Frame " + std::to_string(index) + " of " + std::to_string(frames->size()));
    }
    return (*frames)[static_cast<std::size_t>(index)];
}

// Drawing

void Animation::draw() { draw(0, 0); }

void Animation::draw(float x, float y) {
    // getWidth and getHeight go through frameAt, which would throw on an empty list, so this case
    // returns before them.
    if (frames->empty()) return;
    draw(x, y, static_cast<float>(getWidth()), static_cast<float>(getHeight()));
}

void Animation::draw(float x, float y, float width, float height) { draw(x, y, width, height, white); }

void Animation::draw(float x, float y, const Color& filter) {
    if (frames->empty()) return;
    draw(x, y, static_cast<float>(getWidth()), static_cast<float>(getHeight()), filter);
}

void Animation::draw(float x, float y, float width, float height, const Color& filter) {
    if (frames->empty()) return;
    // The step runs before the frame is picked, so the image drawn reflects the time that has
    // passed.
    if (autoUpdate) autoStep();
    frameAt(currentFrame).image->draw(x, y, width, height, filter);
}

void Animation::drawFlash(float x, float y, float width, float height) { drawFlash(x, y, width, height, white); }

void Animation::drawFlash(float x, float y, float width, float height, const Color& colour) {
    if (frames->empty()) return;
    if (autoUpdate) autoStep();
    frameAt(currentFrame).image->drawFlash(x, y, width, height, colour);
}

void Animation::renderInUse(int x, int y) {
    if (frames->empty()) return;
    if (autoUpdate) autoStep();
    const Frame& frame = frameAt(currentFrame);
    if (!spriteSheet) throw std::logic_error("The animation has no sprite sheet");
    spriteSheet->startUse();
    // Frames added as images carry cell -1, -1; only the constructor and addFrame that take cells
    // store real ones.
    spriteSheet->renderInUse(x, y, frame.x, frame.y);
    spriteSheet->endUse();
}

// Queries

std::shared_ptr<Image> Animation::getCurrentFrame() const { return frameAt(currentFrame).image; }

int Animation::getDuration(int index) const { return frameAt(index).duration; }

std::vector<int> Animation::getDurations() const {
    std::vector<int> durations;
    durations.reserve(frames->size());
    for (const Frame& frame : *frames) durations.push_back(frame.duration);
    return durations;
}

int Animation::getHeight() const { return frameAt(currentFrame).image->getHeight(); }

int Animation::getWidth() const { return frameAt(currentFrame).image->getWidth(); }

std::shared_ptr<Image> Animation::getImage(int index) const { return frameAt(index).image; }

void Animation::setDuration(int index, int duration) {
    // Called only for its bounds check; the new duration skips checkDuration, so 0 is accepted
    // here.
    frameAt(index);
    (*frames)[static_cast<std::size_t>(index)].duration = duration;
}

// Playback

void Animation::restart() {
    if (frames->empty()) return;
    currentFrame = 0;
    stopped = false;
    // Resets the timer to the first frame's full scaled length.
    nextChange = scaled((*frames)[0].duration);
    lastUpdate = 0;
    // The next autoStep then counts no time for the pause since the last draw.
    firstUpdate = true;
}

void Animation::setSpeed(float speed) {
    // The negated test also rejects NaN.
    if (!(speed > 0)) return;
    // Example: 100 ms left at speed 1, set to 2, leaves 100 * 1 / 2 = 50.
    nextChange = truncate(static_cast<float>(nextChange) * this->speed / speed);
    this->speed = speed;
}

void Animation::start() {
    if (!stopped || frames->empty()) return;
    stopped = false;
    // Restores the time left that stop saved; resume, by contrast, clears the flag without
    // touching the timer.
    nextChange = timeLeft;
}

void Animation::stop() {
    if (frames->empty()) return;
    timeLeft = nextChange;
    stopped = true;
}

void Animation::stopAt(int frame) { stopAt_ = frame; }

void Animation::stopAt(int frame, int direction) {
    stopAt_ = frame;
    this->direction = direction;
}

void Animation::update(int64_t delta) { nextFrame(delta); }

void Animation::updateNoDraw() {
    if (autoUpdate) autoStep();
}

int64_t Animation::getTime() { return Clock::getDefault()->millis(); }

void Animation::autoStep() {
    int64_t now = getTime();
    // On the first call lastUpdate is still 0, so without the check below the whole clock reading
    // would count as elapsed.
    int64_t delta = now - lastUpdate;
    if (firstUpdate) {
        delta = 0;
        firstUpdate = false;
    }
    lastUpdate = now;
    nextFrame(delta);
}

void Animation::nextFrame(int64_t delta) {
    if (stopped || frames->empty()) return;
    nextChange -= delta;
    if (nextChange >= 0) return;
    const int count = static_cast<int>(frames->size());
    // Frames that last no time at the current speed never pay back an overdue change: once a whole turn
    // through the frames has gained nothing, the debt is dropped instead of stepping for ever.
    const int turn = pingPong ? std::max(2 * (count - 1), 1) : count;
    int steps = 0;
    int64_t gained = 0;
    while (nextChange < 0 && !stopped) {
        // The frame named by stopAt is checked before stepping, so it is shown for its full
        // duration before playback halts.
        if (currentFrame == stopAt_) {
            stopped = true;
            break;
        }
        // Only the last index ends a non-looping animation; a backwards one wraps to it first.
        if (currentFrame == count - 1 && !loop) {
            stopped = true;
            break;
        }
        // C++ remainder keeps the sign of the dividend: from frame 0 with direction -1 and 3
        // frames this gives -1, not 2.
        currentFrame = (currentFrame + direction) % count;
        if (pingPong) {
            // In ping-pong the stop frame halts at once when reached, before its duration is
            // added.
            if (currentFrame == stopAt_) {
                stopped = true;
                break;
            }
            // Bouncing: with 3 frames the order is 0,1,2,1,0,1...; the direction flips at each
            // end.
            if (currentFrame <= 0) {
                currentFrame = 0;
                direction = 1;
            }
            if (currentFrame >= count - 1) {
                currentFrame = count - 1;
                direction = -1;
            }
        } else if (currentFrame < 0) {
            // Backwards past the first frame wraps around to the last.
            currentFrame += count;
        }
        int64_t duration = scaled(frameAt(currentFrame).duration);
        // Overdue time carries over: nextChange -30 plus a 100 ms frame leaves 70, so the new
        // frame shows for 70 ms more.
        nextChange += duration;
        gained += duration;
        if (++steps == turn) {
            if (gained <= 0 && nextChange < 0) {
                nextChange = 0;
                break;
            }
            steps = 0;
            gained = 0;
        }
    }
}

}  // namespace tavix
