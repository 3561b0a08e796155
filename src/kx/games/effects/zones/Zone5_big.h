#pragma once
// The keep behind the board: stair blocks bob in the air, and every 20 to 30 s a sword rises and slams down
// while the screen shakes. During the shake the background shifts the drawing context for the rest of the
// frame, so whatever the screen draws after it shakes too.
#include <memory>

#include "kx/games/effects/zones/BigBackground.h"
#include "kx/games/effects/zones/BobLayer.h"
#include "kx/states/layout/ImageView.h"
#include "kx/utils/Random.h"

namespace kx {

class Zone5_big : public BigBackground {
public:
    enum class State { NULL_, SLAM, PRESLAM };

    explicit Zone5_big(bool withHud, std::shared_ptr<Random> random = Random::fromClock(),
                       std::shared_ptr<ZoneArt> art = ZoneArt::registered());

    void render(tavix::Graphics& g) override;
    /// The stairs bob one step per frame; the wait for the slam counts milliseconds, the slam itself frames.
    void update(int delta) override;

    BobLayer stairs1, stairs2, stairs3, stairs4, stairs5, stairs6, stairs7, stairs8;
    ImageView sword;
    /// Milliseconds until the next slam.
    int slamdelay = 0;
    /// Frames of the slam so far.
    int slamcount = 0;
    State STATE = State::NULL_;

private:
    int nextDelay();

    std::shared_ptr<Random> random;
    std::shared_ptr<tavix::Image> eyes;
};

}  // namespace kx
