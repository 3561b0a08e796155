#pragma once
// The per-frame movements of the things on a board: growing in, shrinking away, gliding to a target and
// breathing. Board cells, jigsaw pieces, the endurance colour buttons and image views all move this way;
// each owner passes its own step sizes, so one frame moves each of them exactly as far as it always has.
namespace kx::motion {

/// One step of a grow-in: scale rises by step. True on the step that brings it to 1.0 or past: the scale is
/// then exactly 1.0.
inline bool grow(float& scale, float step) {
    scale += step;
    if (scale < 1.0f) return false;
    scale = 1.0f;
    return true;
}

/// One step of a shrink-away: scale falls by step. True on the step that takes it below 0, where it stays.
inline bool shrink(float& scale, float step) {
    scale -= step;
    return scale < 0.0f;
}

/// One step of a shrink-out: scale falls by step while above 0. True on the first step that finds it
/// at 0 or below, which changes nothing.
inline bool shrinkOut(float& scale, float step) {
    if (!(scale > 0.0f)) return true;
    scale -= step;
    return false;
}

/// The speed of a glide on one axis: step per frame, then lead more while that much or more is left. With
/// no lead the glide keeps one speed; with one it slows to step over the last lead of the way.
struct Glide {
    float step;
    float lead = 0.0f;
};

/// One glide step from at towards target; a step that would reach or pass the target stops exactly on it.
inline float glide(float at, float target, Glide speed) {
    if (at > target) {
        const float n = at - speed.step;
        if (n - speed.lead > target) return n - speed.lead;
        if (n > target) return n;
        return target;
    }
    if (at < target) {
        const float n = at + speed.step;
        if (n + speed.lead < target) return n + speed.lead;
        if (n < target) return n;
        return target;
    }
    return at;
}

/// One frame of a glide of (x, y) to (toX, toY), each axis at its own speed. False, and nothing moves, when
/// the point already stands on its target.
inline bool glide(float& x, float& y, float toX, float toY, Glide speedX, Glide speedY) {
    if (x == toX && y == toY) return false;
    x = glide(x, toX, speedX);
    y = glide(y, toY, speedY);
    return true;
}

/// One frame of breathing: rising turns on at or below low and off at or above high, then scale moves by
/// step in that direction. Real is the precision the owner compares and adds in.
template <class Real>
void breathe(float& scale, bool& rising, Real low, Real high, Real step) {
    if (Real(scale) <= low) rising = true;
    if (Real(scale) >= high) rising = false;
    scale = float(Real(scale) + (rising ? step : -step));
}

}  // namespace kx::motion
