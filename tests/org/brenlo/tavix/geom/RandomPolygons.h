#pragma once
// Seeded random outlines for property tests: star-shaped ones are always simple, scattered ones may cross
// themselves and repeat points.
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace tavix::testing {

/// A simple outline around (cx, cy), its vertices at increasing angles, so its shoelace area is positive.
inline std::vector<float> starPolygon(std::mt19937& rng, int vertices, float cx, float cy) {
    // One vertex in each of equal sectors: every gap is below half a turn, so (cx, cy) sees every edge
    // from inside and the outline cannot cross itself.
    std::uniform_real_distribution<float> within(0, 0.9f);
    std::uniform_real_distribution<float> reach(2, 10);
    float sector = 2 * std::numbers::pi_v<float> / static_cast<float>(vertices);
    std::vector<float> xy;
    for (int i = 0; i < vertices; ++i) {
        float a = (static_cast<float>(i) + within(rng)) * sector;
        float r = reach(rng);
        xy.push_back(cx + r * std::cos(a));
        xy.push_back(cy + r * std::sin(a));
    }
    return xy;
}

/// Any vertices on a small integer grid: crossings, repeats and flat runs are common.
inline std::vector<float> scatteredPolygon(std::mt19937& rng, int vertices) {
    std::uniform_int_distribution<int> grid(0, 6);
    std::vector<float> xy;
    for (int i = 0; i < vertices; ++i) {
        xy.push_back(static_cast<float>(grid(rng)));
        xy.push_back(static_cast<float>(grid(rng)));
    }
    return xy;
}

inline std::vector<float> reversed(const std::vector<float>& xy) {
    std::vector<float> out;
    for (std::size_t i = xy.size(); i >= 2; i -= 2) {
        out.push_back(xy[i - 2]);
        out.push_back(xy[i - 1]);
    }
    return out;
}

}  // namespace tavix::testing
