/*
 * Checks Path, which builds an outline from a pen position with lineTo and Bézier curveTo steps,
 * may start holes, and can be closed. The tests trace curve points against the cubic formula, show
 * that a curve to the pen's own position adds nothing, and show that points after startHole go
 * into holes and not the outline. They also check that transform carries the outline, the holes,
 * the closed flag and the pen into the new path.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "org/brenlo/tavix/geom/Path.h"
#include "org/brenlo/tavix/geom/Transform.h"

namespace tavix {
namespace {

using Point = std::array<float, 2>;

TEST(Path, CurveAddsExactlyItsSegmentsAfterThePen) {
    Path p(0, 0);
    p.lineTo(10, 0);
    // The end point (10, 10) comes first, then the controls (20, 0) and (20, 10). Four segments
    // add points at t = 1/4 to 1, skipping the pen at t = 0. At t = 1/2, x = (10 + 3 * 20 + 3 * 20
    // + 10) / 8 = 17.5 and y = (3 * 10 + 10) / 8 = 5.
    p.curveTo(10, 10, 20, 0, 20, 10, 4);
    ASSERT_EQ(p.getPointCount(), 6);
    EXPECT_EQ(p.getPoint(1), (Point{10, 0}));
    EXPECT_FLOAT_EQ(p.getPoint(3)[0], 17.5f);
    EXPECT_FLOAT_EQ(p.getPoint(3)[1], 5);
    EXPECT_NEAR(p.getPoint(5)[0], 10, 1e-5);
    EXPECT_NEAR(p.getPoint(5)[1], 10, 1e-5);
    // x peaks at t = 1/2, so the curve's middle point sets maxX.
    EXPECT_FLOAT_EQ(p.getMaxX(), p.getPoint(3)[0]) << "bounds follow the appended curve";

    // A curve to where the pen stands adds nothing.
    Point pen = p.getPoint(5);
    p.curveTo(pen[0], pen[1], 0, 0, 50, 50, 10);
    EXPECT_EQ(p.getPointCount(), 6);
    // Without a segment count the curve uses DEFAULT_CURVE_SEGMENTS, all of them new points
    // because the end differs from the pen.
    p.curveTo(0, 20, 5, 15, 2, 20);
    EXPECT_EQ(p.getPointCount(), 6 + Path::DEFAULT_CURVE_SEGMENTS);
}

TEST(Path, IsOpenUntilClosed) {
    Path p(0, 0);
    p.lineTo(10, 0);
    p.lineTo(10, 10);
    EXPECT_FALSE(p.closed());
    // (9, 5) lies below the line y = x, inside the triangle that the open outline would close to.
    EXPECT_TRUE(p.contains(9, 5)) << "point tests treat the outline as closed either way";
    p.close();
    EXPECT_TRUE(p.closed());
}

TEST(Path, HolesTakeLaterPiecesButAreNotPartOfTheOutline) {
    Path p(0, 0);
    p.lineTo(20, 0);
    p.lineTo(20, 20);
    std::vector<float> outline = p.getPoints();
    // startHole's own point is not stored: the first hole holds the two lineTo points and the
    // curve's two points, four in all.
    p.startHole(5, 5);
    p.lineTo(5, 5);
    p.lineTo(10, 5);
    p.curveTo(5, 10, 10, 10, 5, 10, 2);
    // A second startHole begins a new list; the first hole is kept.
    p.startHole(0, 0);
    p.lineTo(15, 15);
    EXPECT_EQ(p.getPoints(), outline);
    ASSERT_EQ(p.getHoles().size(), 2u);
    EXPECT_EQ(p.getHoles()[0].size(), 4u);
    EXPECT_EQ(p.getHoles()[0][1], (Point{10, 5}));
    EXPECT_EQ(p.getHoles()[1], (std::vector<Point>{{15, 15}}));
}

TEST(Path, TransformMovesTheOutlineTheHolesAndThePen) {
    Path p(0, 0);
    p.lineTo(10, 0);
    p.close();
    auto moved = p.transform(Transform::createTranslateTransform(5, 5));
    auto* path = dynamic_cast<Path*>(moved.get());
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(path->closed());
    EXPECT_EQ(path->getPoints(), (std::vector<float>{5, 5, 15, 5}));
    // The pen moved too: a curve to the moved pen adds nothing, and the next one starts there.
    path->curveTo(15, 5, 0, 0, 0, 0, 3);
    EXPECT_EQ(path->getPointCount(), 2);
    // From the pen at (15, 5), with controls (15, 5) and (25, 5) to the end (25, 5), the midpoint
    // is x = (15 + 3 * 15 + 3 * 25 + 25) / 8 = 20.
    path->curveTo(25, 5, 15, 5, 25, 5, 2);
    ASSERT_EQ(path->getPointCount(), 4);
    EXPECT_EQ(path->getPoint(2), (Point{20, 5}));

    Path holed(0, 0);
    holed.startHole(0, 0);
    holed.lineTo(2, 2);
    holed.lineTo(4, 2);
    // Scaling by (2, 3) maps the hole points (2, 2) and (4, 2) to (4, 6) and (8, 6).
    auto movedHoled = holed.transform(Transform::createScaleTransform(2, 3));
    EXPECT_EQ(dynamic_cast<Path&>(*movedHoled).getHoles(), (std::vector<std::vector<Point>>{{{4, 6}, {8, 6}}}));
}

}  // namespace
}  // namespace tavix
