#pragma once
// A rectangle whose chosen corners are quarter arcs. Point and intersection tests are the plain
// rectangle's; only the outline is rounded.
#include <vector>

#include "org/brenlo/tavix/geom/Rectangle.h"

namespace tavix {

class RoundedRectangle : public Rectangle {
public:
    static constexpr int TOP_LEFT = 1;
    static constexpr int TOP_RIGHT = 2;
    static constexpr int BOTTOM_RIGHT = 4;
    static constexpr int BOTTOM_LEFT = 8;
    static constexpr int ALL = TOP_LEFT | TOP_RIGHT | BOTTOM_RIGHT | BOTTOM_LEFT;
    static constexpr int DEFAULT_SEGMENT_COUNT = 25;

    RoundedRectangle(float x, float y, float width, float height, float cornerRadius);
    RoundedRectangle(float x, float y, float width, float height, float cornerRadius, int segmentCount);
    /// Throws std::invalid_argument for a negative corner radius. segmentCount is kept within 1..360.
    RoundedRectangle(float x, float y, float width, float height, float cornerRadius, int segmentCount,
                     int cornerFlags);

    /// The radius in use: a radius too large for the size is reduced when the outline is built.
    float getCornerRadius() const { return cornerRadius; }
    /// A negative radius is ignored.
    void setCornerRadius(float r);
    /// The bounds follow on the next refresh.
    void setWidth(float w) override;
    void setHeight(float h) override;

    std::unique_ptr<Shape> transform(const Transform& t) const override;

protected:
    void createPoints() const override;
    /// The points of one corner arc about (cx, cy) from start to end degrees.
    std::vector<float> createPoints(int segments, float radius, float cx, float cy, float start, float end) const;

private:
    mutable float cornerRadius;
    int segmentCount;
    int cornerFlags;
};

}  // namespace tavix
