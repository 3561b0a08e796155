/*
 * sin folds the angle towards the range where the library call gets a small argument, and cos is
 * sin shifted by a quarter turn.
 */
#include "org/brenlo/tavix/util/FastTrig.h"

#include <cmath>
#include <numbers>

namespace tavix {

namespace {
constexpr double PI = std::numbers::pi;
}  // namespace

double FastTrig::sin(double radians) {
    // Every step keeps the sine unchanged.
    double r = std::fmod(radians, 2 * PI);
    if (std::fabs(r) > PI) r = r - 2 * PI;
    if (std::fabs(r) > PI / 2) r = PI - r;
    // 2.5 rad is folded to π − 2.5 ≈ 0.64, which is within π/4, so the result is std::sin(0.64),
    // equal to sin 2.5.
    if (std::fabs(r) <= PI / 4) return std::sin(r);
    // Beyond π/4 the cosine of the complement is used: 1.2 gives cos(0.37).
    return std::cos(PI / 2 - r);
}

double FastTrig::cos(double radians) { return sin(radians + PI / 2); }

}  // namespace tavix
