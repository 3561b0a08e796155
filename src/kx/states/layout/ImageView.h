#pragma once
// An image (or an animation) at a floating-point position with a few canned movements: bounce, slam,
// slide with wrap-around, grow in and shrink out, glide to a target. Movements step once per call;
// the owner calls update and render once per frame.
#include <memory>
#include <optional>

#include "org/brenlo/tavix/Animation.h"
#include "org/brenlo/tavix/Color.h"
#include "org/brenlo/tavix/Image.h"
#include "kx/states/layout/Screen.h"

namespace kx {

class ImageView {
public:
    /// A still image; with a tint the view always draws through it and ignores scale, flash and animation.
    ImageView(std::shared_ptr<tavix::Image> image, float x, float y,
              std::optional<tavix::Color> tint = std::nullopt);
    /// The animation stopped on frame 0; the view steps it from then on, so its clock-driven
    /// advance is switched off (it would run at double speed).
    ImageView(std::shared_ptr<tavix::Animation> animation, int pos, int idx, float x, float y);
    ImageView(std::shared_ptr<tavix::Image> image, int pos, int idx, float x, float y);

    /// A field-by-field copy sharing image, animation and colours.
    std::shared_ptr<ImageView> clone() const { return std::make_shared<ImageView>(*this); }

    /// One step of a swing between yOrig - range and yOrig + range.
    void bounce(float step, float range);
    /// As bounce, but the way down is five times faster.
    void slam(float step, float range);
    void goUpFirst() { down = false; }
    /// One step to the left; past the left edge the view re-enters at the right edge.
    void moveLeft(float distance);
    /// One step to the right; past the right edge the view re-enters just off the left edge.
    void moveRight(float distance);
    void moveTo(float targetX, float targetY);
    /// Grows in from nothing over ten updates.
    void mount();
    /// Shrinks out over ten updates.
    void dismount();

    /// One frame: the grow or shrink if one runs, else the glide; then the animation.
    void update(int delta);
    void render();
    void render(const std::optional<tavix::Color>& tint);

    void setImage(std::shared_ptr<tavix::Image> image) { img = std::move(image); }
    void setImage(std::shared_ptr<tavix::Image> image, int newIdx) {
        img = std::move(image);
        idx = newIdx;
    }
    /// The animation back to frame 0.
    void setStartFrame();
    /// The animation plays on and comes to rest on the frame before `frame`.
    void setEndFrame(int frame);
    const std::shared_ptr<tavix::Image>& getImage() const { return img; }
    const std::shared_ptr<tavix::Animation>& getAnimation() const { return anim; }
    float getX() const { return x; }
    float getY() const { return y; }
    bool isMounting() const { return mount_; }
    bool isDismounting() const { return dismount_; }

    static constexpr float SCREEN_WIDTH = Screen::WIDTH;
    /// The views are laid out for cells of this size: scaled drawing is centred on the cell.
    static constexpr float CELL_HALF = 25.0f;
    /// Scale per update of the grow-in and the shrink-out.
    static constexpr float SCALE_STEP = 0.1f;

private:
    std::shared_ptr<tavix::Image> img;
    std::shared_ptr<tavix::Animation> anim;

public:
    int pos = 0;
    int idx = 0;
    float x, y;
    float xOrig, yOrig;

private:
    float mtX, mtY;
    std::optional<tavix::Color> locked;

public:
    float scale = 1.0f;

private:
    int endFrame = -1;
    tavix::Color white{255, 255, 255, 125};

public:
    bool flash = false;
    bool inuse = false;

private:
    bool mount_ = false;
    bool dismount_ = false;

public:
    bool moving = false;

private:
    bool down = true;
};

}  // namespace kx
