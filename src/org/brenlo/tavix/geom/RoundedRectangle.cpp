/*
 * Builds a rectangle outline whose flagged corners are quarter arcs of one shared radius, each
 * made by the ellipse arc helper with the stored segment count. The size and radius setters only
 * mark the outline stale. Shape's refresh then calls createPoints, which first shrinks the radius
 * to fit and then walks the four corners in order.
 */
#include "org/brenlo/tavix/geom/RoundedRectangle.h"

#include <algorithm>
#include <stdexcept>

#include "org/brenlo/tavix/geom/Ellipse.h"

namespace tavix {

namespace {
float checkedRadius(float r) {
    if (r < 0) {
        throw std::invalid_argument("corner radius must be >= 0");
    }
    return r;
}
}  // namespace

RoundedRectangle::RoundedRectangle(float nx, float ny, float w, float h, float r)
    : RoundedRectangle(nx, ny, w, h, r, DEFAULT_SEGMENT_COUNT) {}

RoundedRectangle::RoundedRectangle(float nx, float ny, float w, float h, float r, int segments)
    : RoundedRectangle(nx, ny, w, h, r, segments, ALL) {}

// Flag bits other than the four corner flags are never tested by createPoints, so they have no
// effect.
RoundedRectangle::RoundedRectangle(float nx, float ny, float w, float h, float r, int segments, int flags)
    : Rectangle(nx, ny, w, h),
      cornerRadius(checkedRadius(r)),
      segmentCount(std::clamp(segments, 1, 360)),
      cornerFlags(flags) {
    // The base built the plain corners; the arcs follow on first use.
    pointsDirty = true;
}

void RoundedRectangle::setCornerRadius(float r) {
    // The constructor throws on a negative radius, but here a negative radius is silently ignored.
    // An equal radius does not force a rebuild.
    if (r >= 0 && r != cornerRadius) {
        cornerRadius = r;
        pointsDirty = true;
    }
}

void RoundedRectangle::setWidth(float w) {
    // This leaves maxX alone, unlike the base setter, because checkPoints recomputes the bounds
    // from the new outline.
    if (w != width) {
        width = w;
        pointsDirty = true;
    }
}

void RoundedRectangle::setHeight(float h) {
    if (h != height) {
        height = h;
        pointsDirty = true;
    }
}

std::vector<float> RoundedRectangle::createPoints(int segments, float radius, float cx, float cy, float start,
                                                  float end) const {
    std::vector<float> arc;
    // The step between arc points comes from the segment count, which the constructor keeps within
    // 1..360.
    Ellipse::appendArc(arc, Ellipse::angleStep(segments), cx, cy, radius, radius, start, end);
    return arc;
}

void RoundedRectangle::createPoints() const {
    // The same pixel-centre convention as the plain rectangle.
    float useW = width - 1;
    float useH = height - 1;
    // A zero radius gives the same four pixel-centre corners as the plain rectangle.
    if (cornerRadius == 0) {
        points = {x, y, x + useW, y, x + useW, y + useH, x, y + useH};
        return;
    }
    // A radius too large for the size is reduced, and the reduced one is kept.
    float d = cornerRadius * 2;
    // Width 21, height 41, radius 15: useW = 20 and d = 30 > 20, so the radius becomes 10. It
    // stays 10 even if the rectangle later grows.
    if (d > useW) {
        cornerRadius = useW / 2;
        d = useW;
    }
    // This compares against the possibly reduced d, so the smaller half wins: width 101, height 11
    // and radius 30 end at radius 5.
    if (d > useH) {
        cornerRadius = useH / 2;
    }
    const float r = cornerRadius;
    struct Corner {
        int flag;
        float cx, cy, start, end;
        float px, py;
    };
    // Each arc centre sits r inside its corner. The corners are visited top-left, top-right,
    // bottom-right, bottom-left. A corner without its flag contributes only its square vertex.
    const Corner corners[] = {
        {TOP_LEFT, x + r, y + r, 180, 270, x, y},
        {TOP_RIGHT, x + useW - r, y + r, 270, 360, x + useW, y},
        {BOTTOM_RIGHT, x + useW - r, y + useH - r, 0, 90, x + useW, y + useH},
        {BOTTOM_LEFT, x + r, y + useH - r, 90, 180, x, y + useH},
    };
    points.clear();
    for (const Corner& c : corners) {
        if ((cornerFlags & c.flag) != 0) {
            std::vector<float> arc = createPoints(segmentCount, r, c.cx, c.cy, c.start, c.end);
            points.insert(points.end(), arc.begin(), arc.end());
        } else {
            points.push_back(c.px);
            points.push_back(c.py);
        }
    }
}

std::unique_ptr<Shape> RoundedRectangle::transform(const Transform& t) const {
    return outlineThrough(t);
}

}  // namespace tavix
