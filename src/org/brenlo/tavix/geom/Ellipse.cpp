/*
 * Samples an ellipse into a closed outline of whole-degree angle steps around the centre derived
 * from its bounding-box corner. The radius setters mark the points dirty only when a value
 * actually changes. createPoints, findCenter and calculateRadius rebuild the outline, centre and
 * bounding radius from the corner and the radii. transform returns a polygon of the transformed
 * outline.
 */
#include "org/brenlo/tavix/geom/Ellipse.h"

#include <algorithm>
#include <numbers>

#include "org/brenlo/tavix/util/FastTrig.h"

namespace tavix {

Ellipse::Ellipse(float cx, float cy, float r1, float r2) : Ellipse(cx, cy, r1, r2, DEFAULT_SEGMENT_COUNT) {}

Ellipse::Ellipse(float cx, float cy, float r1, float r2, int segments)
    : segmentCount(std::clamp(segments, 1, 360)), radius1(r1), radius2(r2) {
    // The corner comes from the centre: cx = 10 with r1 = 4 gives x = 6.
    x = cx - r1;
    y = cy - r2;
    checkPoints();
}

void Ellipse::setRadii(float r1, float r2) {
    setRadius1(r1);
    setRadius2(r2);
}

void Ellipse::setRadius1(float r) {
    if (r != radius1) {
        radius1 = r;
        pointsDirty = true;
    }
}

void Ellipse::setRadius2(float r) {
    if (r != radius2) {
        radius2 = r;
        pointsDirty = true;
    }
}

int Ellipse::angleStep(int segments) {
    // This is integer division, so 50 segments give a step of 7 degrees, not 7.2.
    return 360 / std::clamp(segments, 1, 360);
}

void Ellipse::appendArc(std::vector<float>& out, int step, float cx, float cy, float rx, float ry, float start,
                        float end) {
    // The last sample is clamped to end, so an arc always finishes exactly there.
    for (float a = start; a <= end + static_cast<float>(step); a += static_cast<float>(step)) {
        double radians = std::min(a, end) / 180.0 * std::numbers::pi;
        out.push_back(static_cast<float>(cx + FastTrig::cos(radians) * rx));
        out.push_back(static_cast<float>(cy + FastTrig::sin(radians) * ry));
    }
}

void Ellipse::createPoints() const {
    // The last vertex sits at 359 degrees; the closing edge runs back to the one at 0.
    points.clear();
    // With the default 50 segments and a 7-degree step this makes 53 points: 0, 7, ..., 357, and
    // then 359.
    appendArc(points, angleStep(segmentCount), x + radius1, y + radius2, radius1, radius2, 0.0f, 359.0f);
}

void Ellipse::findCenter() const {
    center = {x + radius1, y + radius2};
    hasCenter = true;
}

void Ellipse::calculateRadius() const {
    // The larger radius bounds the whole ellipse.
    boundingCircleRadius = std::max(radius1, radius2);
}

std::unique_ptr<Shape> Ellipse::transform(const Transform& t) const {
    return outlineThrough(t);
}

}  // namespace tavix
