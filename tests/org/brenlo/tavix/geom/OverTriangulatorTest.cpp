/*
 * Checks OverTriangulator, which refines another triangulator's output by splitting each triangle
 * into six around its centroid. A stub triangulator with one fixed triangle pins down the order of
 * the six triangles and their corners. A Polygon shows the refinement through
 * increaseTriangulation: the count grows sixfold on each call, and moving the polygon returns it
 * to a fresh triangulation.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "TriangleArea.h"
#include "org/brenlo/tavix/geom/OverTriangulator.h"
#include "org/brenlo/tavix/geom/Polygon.h"

namespace tavix {
namespace {

using Point = std::array<float, 2>;

// One triangle with its corners in a known order.
class OneTriangle : public Triangulator {
public:
    // The three corners are returned in the given order; adding points, holes and triangulate do
    // nothing.
    explicit OneTriangle(std::array<Point, 3> corners) : corners(corners) {}
    void addPolyPoint(float, float) override {}
    int getTriangleCount() const override { return 1; }
    Point getTrianglePoint(int, int index) const override { return corners.at(index); }
    void startHole() override {}
    bool triangulate() override { return true; }

private:
    std::array<Point, 3> corners;
};

TEST(OverTriangulator, SplitsATriangleIntoSixAroundItsCentroid) {
    OverTriangulator over(OneTriangle({Point{0, 0}, Point{6, 0}, Point{0, 6}}));
    ASSERT_EQ(over.getTriangleCount(), 6);
    // Centroid (2, 2), edge midpoints (3, 0), (3, 3) and (0, 3). Each small triangle is the
    // centroid, one midpoint and one end of that midpoint's edge.
    const std::array<Point, 3> expected[] = {
        {Point{2, 2}, Point{3, 0}, Point{6, 0}}, {Point{2, 2}, Point{3, 3}, Point{0, 6}},
        {Point{2, 2}, Point{0, 3}, Point{0, 0}}, {Point{2, 2}, Point{0, 0}, Point{3, 0}},
        {Point{2, 2}, Point{6, 0}, Point{3, 3}}, {Point{2, 2}, Point{0, 6}, Point{0, 3}},
    };
    for (int t = 0; t < 6; ++t) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(over.getTrianglePoint(t, i), expected[t][i]) << "triangle " << t << " corner " << i;
        }
    }
    // The six pieces still cover the original area: 6 * 6 / 2 = 18.
    EXPECT_DOUBLE_EQ(testing::triangulatedArea(over), 18);
    EXPECT_TRUE(over.triangulate());
    // A triangle index of 6 or a corner index of 3 is out of range.
    EXPECT_THROW(over.getTrianglePoint(6, 0), std::out_of_range);
    EXPECT_THROW(over.getTrianglePoint(0, 3), std::out_of_range);
}

TEST(OverTriangulator, ShapesSplitAgainOnEachCallUntilTheOutlineChanges) {
    Polygon square{0, 0, 10, 0, 10, 10, 0, 10};
    EXPECT_EQ(square.getTriangles()->getTriangleCount(), 2);
    // Each call splits every current triangle into six: 2 * 6 = 12, then 12 * 6 = 72.
    for (int expected : {12, 72}) {
        square.increaseTriangulation();
        EXPECT_EQ(square.getTriangles()->getTriangleCount(), expected);
        EXPECT_NEAR(testing::triangulatedArea(*square.getTriangles()), 100, 1e-3);
    }
    square.setX(5);
    // Moving the square drops the refinement and returns to the plain two triangles.
    EXPECT_EQ(square.getTriangles()->getTriangleCount(), 2) << "a move triangulates afresh";
    Polygon line{0, 0, 10, 0};
    line.increaseTriangulation();
    // A two-vertex outline has no triangulation to refine, so getTriangles stays null.
    EXPECT_EQ(line.getTriangles(), nullptr) << "nothing to split below three vertices";
}

}  // namespace
}  // namespace tavix
