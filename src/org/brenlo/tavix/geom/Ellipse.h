#pragma once
// An ellipse sampled by angle into a closed outline. (x, y) is the top-left corner of its bounding box,
// so a new radius grows the ellipse from that corner, not from its centre.
#include "org/brenlo/tavix/geom/Shape.h"

namespace tavix {

class Ellipse : public Shape {
public:
    static constexpr int DEFAULT_SEGMENT_COUNT = 50;

    Ellipse(float cx, float cy, float radius1, float radius2);
    /// segmentCount is kept within 1..360, where the angle step is at least one degree and not zero.
    Ellipse(float cx, float cy, float radius1, float radius2, int segmentCount);

    float getRadius1() const { return radius1; }
    float getRadius2() const { return radius2; }
    void setRadii(float r1, float r2);
    void setRadius1(float r);
    void setRadius2(float r);

    /// A polygon of the transformed outline.
    std::unique_ptr<Shape> transform(const Transform& t) const override;

    /// The angle step of an outline of the given number of segments: whole degrees, never zero.
    static int angleStep(int segments);
    /// Appends the points from start to end degrees (end included) about (cx, cy).
    static void appendArc(std::vector<float>& out, int step, float cx, float cy, float rx, float ry, float start,
                          float end);

protected:
    void createPoints() const override;
    void findCenter() const override;
    void calculateRadius() const override;

    int segmentCount;
    float radius1;
    float radius2;
};

}  // namespace tavix
