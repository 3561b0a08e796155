/*
 * Blends the flat coordinate lists of shared key frame shapes. addShape appends frames;
 * setMorphTime and updateMorphTime choose a pair, current and next, and a factor offset, then mark
 * the points dirty. createPoints fills points by linear interpolation between the pair's stored
 * coordinates. setExternalFrame swaps in a shape from outside the frames without marking the
 * points dirty.
 */
#include "org/brenlo/tavix/geom/MorphShape.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tavix {

MorphShape::MorphShape(std::shared_ptr<Shape> base) : current(base), next(base) {
    // Until a second frame arrives, current and next are both the base, and createPoints just
    // copies it.
    points.assign(base->getPoints().size(), 0.0f);
    shapes.push_back(std::move(base));
}

void MorphShape::addShape(std::shared_ptr<Shape> s) {
    if (s->getPoints().size() != points.size()) {
        throw std::runtime_error("Attempt to morph between two shapes with different vertex counts");
    }
    if (equalShapes(*shapes.back(), *s)) {
        // The earlier frame's pointer is stored again, so indexOf finds the first position of a
        // repeated frame.
        shapes.push_back(shapes.back());
    } else {
        shapes.push_back(std::move(s));
    }
    if (shapes.size() == 2) {
        next = shapes[1];
    }
}

bool MorphShape::equalShapes(const Shape& a, const Shape& b) {
    return a.getPoints() == b.getPoints();
}

int MorphShape::rational(int n) const {
    int count = static_cast<int>(shapes.size());
    int r = n % count;
    // Negative remainders are lifted into range: with 3 frames, n = -1 gives 2.
    return r < 0 ? r + count : r;
}

void MorphShape::setFrame(int a, int b, float blend) {
    current = shapes[a];
    next = shapes[b];
    offset = blend;
    pointsDirty = true;
}

void MorphShape::setMorphTime(float time) {
    // Truncated toward zero; out-of-range times saturate rather than overflow.
    float whole = std::trunc(time);
    // The clamp keeps p + 1 from overflowing; for time 2.25, p = 2 and the blend is 0.25.
    int p = std::isfinite(whole) ? static_cast<int>(std::clamp(whole, -1e9f, 1e9f)) : 0;
    setFrame(rational(p), rational(p + 1), time - static_cast<float>(p));
}

int MorphShape::indexOf(const std::shared_ptr<Shape>& s) const {
    auto it = std::find(shapes.begin(), shapes.end(), s);
    return it == shapes.end() ? -1 : static_cast<int>(it - shapes.begin());
}

void MorphShape::updateMorphTime(float delta) {
    offset += delta;
    if (offset < 0) {
        // One pair back: the old current becomes the frame blended towards.
        int index = indexOf(current);
        // When current is an external frame, it is treated as the last key frame, so the step back
        // blends from the frame before the last into the last.
        if (index < 0) {
            index = static_cast<int>(shapes.size()) - 1;
        }
        // With 3 frames and current at 0, the pair becomes frame 2 into frame 0.
        current = shapes[rational(index - 1)];
        next = shapes[index];
        pointsDirty = true;
        offset += 1;
    } else if (offset > 1) {
        int index = std::max(indexOf(next), 0);
        current = shapes[index];
        next = shapes[rational(index + 1)];
        pointsDirty = true;
        offset -= 1;
    } else {
        pointsDirty = true;
    }
}

void MorphShape::setExternalFrame(std::shared_ptr<Shape> s) {
    current = std::move(s);
    next = shapes[0];
    offset = 0;
}

void MorphShape::createPoints() const {
    // The key frames are read as they stand, without a refresh.
    const std::vector<float>& from = storedPoints(*current);
    if (current == next) {
        points = from;
        return;
    }
    const std::vector<float>& to = storedPoints(*next);
    // An external frame may have another length; only the coordinates both frames have are blended.
    std::size_t n = std::min({points.size(), from.size(), to.size()});
    for (std::size_t i = 0; i < n; ++i) {
        // At offset 0.25 a coordinate going from 0 to 8 becomes 2.
        points[i] = from[i] * (1 - offset) + to[i] * offset;
    }
}

std::unique_ptr<Shape> MorphShape::transform(const Transform& t) const {
    return outlineThrough(t);
}

}  // namespace tavix
