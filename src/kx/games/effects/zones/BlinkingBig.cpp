/*
 * Runs the blink cycle on top of the base update: a countdown in milliseconds while idle, then a
 * count of frames while blinking.
 */
#include "kx/games/effects/zones/BlinkingBig.h"

namespace kx {

BlinkingBig::BlinkingBig(int zone, bool withHud, System system, ZoneArt& art, std::shared_ptr<Random> random,
                         int period)
    : BigBackground(zone, withHud, "HUD1", std::move(system), art), random(std::move(random)), period(period) {}

void BlinkingBig::update(int delta) {
    BigBackground::update(delta);
    if (STATE == State::BLINK) {
        if (blinkcount > 0) {
            // Shown when the count divides by period: 50 frames with period 25 show the lights at
            // counts 50 and 25.
            show = blinkcount % period == 0;
            blinkcount -= 1;
        } else {
            show = true;
            STATE = State::NULL_;
        }
    } else {
        blinkdelay -= delta;
        // The delay runs only while idle; pick sets the next delay and the number of frames.
        if (blinkdelay <= 0) {
            pick();
            STATE = State::BLINK;
        }
    }
}

}  // namespace kx
