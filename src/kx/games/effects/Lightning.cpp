/*
 * Generates a branching lightning bolt as polylines. generate sizes a main bolt by the distance
 * between two points and expands it to recursions levels. Each bolt steps randomly along its own
 * height, pushing its side offset by bend one way in the first half and back in the second. It
 * then spawns children at random vertices; they copy its ranges and recurse one level less. All
 * randomness comes from one process-wide generator, which setRandom can replace to make bolts
 * repeatable.
 */
#include "kx/games/effects/Lightning.h"

#include <algorithm>
#include <cmath>

namespace kx {

namespace {
std::shared_ptr<Random>& generator() {
    static std::shared_ptr<Random> random = Random::fromClock();
    return random;
}
}  // namespace

void Lightning::setRandom(std::shared_ptr<Random> random) {
    // A null argument restores a clock-seeded generator, so RND never dereferences null.
    generator() = random ? std::move(random) : Random::fromClock();
}

Random& Lightning::RND() { return *generator(); }

float Lightning::rnd(float min, float max) {
    // Equal bounds return without drawing, so the random sequence does not advance. This also
    // keeps nextInt from being asked for zero.
    if (min == max) return min;
    return min + RND().nextFloat() * (max - min);
}

int Lightning::rnd(int min, int max) {
    if (min == max) return min;
    return min + RND().nextInt(max - min);
}

float Lightning::dist(Vertex a, Vertex b) { return std::hypot(b.x - a.x, b.y - a.y); }

Lightning::Bolt::Bolt(float height)
    : height(height), xMin(X_MIN), xMax(X_MAX), yMin(Y_MIN), yMax(Y_MAX), bendMin(BEND_MIN), bendMax(BEND_MAX),
      childCountMin(CHILD_COUNT_MIN), childCountMax(CHILD_COUNT_MAX), childScaleMin(CHILD_SCALE_MIN),
      childScaleMax(CHILD_SCALE_MAX), childAngleMin(CHILD_ANGLE_MIN), childAngleMax(CHILD_ANGLE_MAX) {}

Lightning::Bolt::Bolt(const Bolt& parent, float height, float x, float y, float angle)
    : x(x), y(y), angle(angle), height(height), xMin(parent.xMin), xMax(parent.xMax), yMin(parent.yMin),
      yMax(parent.yMax), bendMin(parent.bendMin), bendMax(parent.bendMax), childCountMin(parent.childCountMin),
      childCountMax(parent.childCountMax), childScaleMin(parent.childScaleMin),
      childScaleMax(parent.childScaleMax), childAngleMin(parent.childAngleMin),
      childAngleMax(parent.childAngleMax) {}

void Lightning::Bolt::generate(int depth) {
    vertices_.clear();
    float bend = rnd(bendMin, bendMax);
    if (RND().nextBoolean()) bend = -bend;
    // A bolt of zero or negative height gets no vertices at all.
    if (height > 0) vertices_.push_back({0.0f, 0.0f});
    float pos = 0.0f;
    float side = 0.0f;
    while (pos < height) {
        // Until pos passes 1, side stays zero. With a height of 100 and a bend of 3, side then
        // gains 3 per step below 50 and loses 3 per step after, plus jitter.
        if (pos > 1.0f) {
            side += (pos < height / 2 ? 1.0f : -1.0f) * bend;
            side += rnd(xMin, xMax);
        }
        // The max keeps pos from moving backward when yMin is negative. A step reaching height is
        // not added, so every vertex lies below height.
        pos += std::max(0.0f, rnd(yMin, yMax));
        if (pos >= height) break;
        vertices_.push_back({side, pos});
    }
    // Leaf bolts drop their children, so a regenerated bolt keeps no branches from before.
    if (depth <= 0) {
        children_.reset();
        return;
    }
    int count = rnd(childCountMin, childCountMax);
    children_.emplace();
    children_->reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        // A child's height scales with its parent's: a scale of 0.5 on a bolt of 200 gives 100.
        float h = rnd(childScaleMin, childScaleMax) * height;
        float a = rnd(childAngleMin, childAngleMax);
        Vertex origin = getRandomVertex();
        children_->emplace_back(*this, h, origin.x, origin.y, a);
        children_->back().generate(depth - 1);
    }
}

Lightning::Vertex Lightning::Bolt::getRandomVertex() const {
    // A bolt of zero length has no vertex; its branches start at its origin.
    if (vertices_.empty()) return {};
    // One of the vertices, chosen by nextInt of their count.
    return vertices_[std::size_t(RND().nextInt(int(vertices_.size())))];
}

void Lightning::Bolt::destroy() {
    vertices_.clear();
    if (children_)
        for (auto& c : *children_) c.destroy();
    children_.reset();
}

void Lightning::Bolt::trimToSize() {
    vertices_.shrink_to_fit();
    if (children_) {
        children_->shrink_to_fit();
        for (auto& c : *children_) c.trimToSize();
    }
}

void Lightning::generate(Vertex a, Vertex b) {
    pointA = a;
    pointB = b;
    mainBolt.emplace(dist(a, b));
    mainBolt->generate(recursions);
}

}  // namespace kx
