#pragma once
// One colour button of the endurance board: charged by every cleared tile of its colour, it shows the colour
// fading in under a lock that breaks in two stages; at 30 charges it lights up, breathes and can be clicked.
// Its own namespace, since the game's widgets have a Button too.
#include <memory>

#include "kx/data/enums/D.h"
#include "kx/states/layout/ImageView.h"
#include "org/brenlo/tavix/Animation.h"
#include "org/brenlo/tavix/Image.h"

namespace kx::endur {

class Button {
public:
    /// The button of colour type standing at (x, y); locks is its own lock animation (none on a board without
    /// a display).
    Button(D type, std::shared_ptr<tavix::Image> offPicture, std::shared_ptr<tavix::Image> onPicture, int idx, int x,
           int y, std::shared_ptr<tavix::Animation> locks);

    /// Back to the start of charging: no charge, the lock whole.
    void Reset();
    /// One more charge; the new count. At 30 the button becomes charged; counting goes on past it.
    float addCount();
    /// Starts shrinking away from full size.
    void dismount();
    /// Starts growing in from nothing.
    void mount();
    void render();
    void setImage(const std::shared_ptr<tavix::Image>& picture);
    /// Puts the button and its glide target at (x, y) at once.
    void setPosition(float x, float y);
    /// One frame: grow in, shrink away or glide; then the breathing and at most one lock stage. The lock
    /// overlay's animation is stepped here and nowhere else.
    void update(int delta);

    static constexpr int SIZE = 70;
    /// Scale per update of the grow-in and the shrink-away; glide pixels per millisecond.
    static constexpr float MOUNT_STEP = 0.2f;
    static constexpr float DISMOUNT_STEP = 0.1f;
    static constexpr float GLIDE_PER_MS = 0.8f;
    /// The breathing's swing and step, compared and added in double precision.
    static constexpr double PULSE_LOW = 0.95;
    static constexpr double PULSE_HIGH = 1.05;
    static constexpr double PULSE_STEP = 0.005;

    float scale = 1.0f;
    int idx;
    D type;
    float x;
    float y;
    float mtX;
    float mtY;
    float count = 0.0f;
    float breakCount = 30.0f;
    float speed = 1.0f;
    std::shared_ptr<tavix::Image> img;
    std::shared_ptr<tavix::Image> bgimg;
    int chains = 2;
    std::shared_ptr<ImageView> locks;
    bool pulse = false;
    bool grow = false;
    bool enabled = false;
    bool inuse = false;
    bool moving = false;
    bool mount_ = false;
    bool dismount_ = false;
    bool chained = true;
};

}  // namespace kx::endur
