/*
 * Checks Rectangle, whose outline runs from x to x + width - 1 and from y to y + height - 1,
 * through pixel centres. Two point tests are compared: the instance contains rejects the edges,
 * while the static one accepts them. Touching rectangles count as intersecting, and against
 * another shape kind the segment crossing test decides. The tests also cover moves, grow,
 * scaleGrow, setBounds, the reach of contains after a width change, and transform into a Polygon.
 */
#include <gtest/gtest.h>

#include <vector>

#include "org/brenlo/tavix/geom/Polygon.h"
#include "org/brenlo/tavix/geom/Rectangle.h"
#include "org/brenlo/tavix/geom/Transform.h"

namespace tavix {
namespace {

TEST(Rectangle, OutlineRunsThroughPixelCentres) {
    Rectangle r(0, 0, 10, 10);
    // Width 10 gives outline x from 0 to 9; the centre is (0 + 9) / 2 = 4.5, while getWidth keeps
    // 10.
    EXPECT_EQ(r.getPoints(), (std::vector<float>{0, 0, 9, 0, 9, 9, 0, 9}));
    EXPECT_FLOAT_EQ(r.getCenterX(), 4.5f);
    EXPECT_FLOAT_EQ(r.getWidth(), 10.0f);
    EXPECT_FLOAT_EQ(r.getMaxX(), 9.0f);
    EXPECT_EQ(r.toString(), "[Rectangle 10.0x10.0]");
    // The size is printed with one decimal.
    EXPECT_EQ(Rectangle(0, 0, 40, 20.5f).toString(), "[Rectangle 40.0x20.5]");
}

TEST(Rectangle, InstanceTestIsOpenWhileTheTypeWideTestIsClosed) {
    struct Case {
        float x, y;
        bool open, closed;
    };
    Rectangle r(0, 0, 10, 10);
    // Points strictly inside pass both tests. Points on the edges at 0 or 10 pass only the static
    // test, and points beyond pass neither.
    for (Case c : {Case{0.5f, 0.5f, true, true}, Case{9.9f, 9.9f, true, true}, Case{0, 5, false, true},
                   Case{5, 0, false, true}, Case{10, 5, false, true}, Case{5, 10, false, true},
                   Case{10, 10, false, true}, Case{10.5f, 5, false, false}, Case{-0.5f, 5, false, false}}) {
        EXPECT_EQ(r.contains(c.x, c.y), c.open) << c.x << "," << c.y;
        EXPECT_EQ(Rectangle::contains(c.x, c.y, 0, 0, 10, 10), c.closed) << c.x << "," << c.y;
    }
}

TEST(Rectangle, RectanglesThatTouchIntersect) {
    struct Case {
        Rectangle other;
        bool meets;
    };
    Rectangle r(0, 0, 10, 10);
    // Touching at x = 10 or y = 10, or at the corner (0, 0), counts. A gap of 0.5 does not, and
    // (0, -5.5, 5, 5) ends at y = -0.5. Each pair is tested both ways round.
    for (const Case& c : {Case{Rectangle(10, 0, 5, 5), true}, Case{Rectangle(10.5f, 0, 5, 5), false},
                          Case{Rectangle(0, 10, 5, 5), true}, Case{Rectangle(-5, -5, 5, 5), true},
                          Case{Rectangle(2, 2, 3, 3), true}, Case{Rectangle(0, -5.5f, 5, 5), false}}) {
        EXPECT_EQ(r.intersects(c.other), c.meets) << c.other.getX() << "," << c.other.getY();
        EXPECT_EQ(c.other.intersects(r), c.meets);
    }
    // Against another kind of shape, the segment test decides: a polygon wholly inside does not cross.
    Polygon inner{2, 2, 5, 2, 5, 5};
    // No edge of the inner triangle crosses an edge of r, so this is false even though the
    // triangle lies inside.
    EXPECT_FALSE(r.intersects(inner));
    Polygon across{-5, 5, 20, 5, 20, 6};
    EXPECT_TRUE(r.intersects(across));
}

TEST(Rectangle, SetXMovesTheOutlineInPlace) {
    Rectangle r(10, 10, 5, 5);
    // The outline moves to 20 to 24, so the old x range no longer tests inside.
    r.setX(20);
    EXPECT_TRUE(r.contains(21, 12));
    EXPECT_FALSE(r.contains(12, 12));
    EXPECT_EQ(r.getPoints(), (std::vector<float>{20, 10, 24, 10, 24, 14, 20, 14}));
    EXPECT_FLOAT_EQ(r.getCenterX(), 22.0f);
    r.setY(0);
    EXPECT_TRUE(r.contains(21, 2));
}

TEST(Rectangle, GrowAndResize) {
    Rectangle r(10, 10, 20, 20);
    // grow(2, 3) moves x and y out by 2 and 3 and adds twice those to the size: x 8, width 24, y
    // 7, height 26, outline up to 8 + 24 - 1 = 31 and 7 + 26 - 1 = 32.
    r.grow(2, 3);
    EXPECT_FLOAT_EQ(r.getX(), 8.0f);
    EXPECT_FLOAT_EQ(r.getY(), 7.0f);
    EXPECT_FLOAT_EQ(r.getWidth(), 24.0f);
    EXPECT_FLOAT_EQ(r.getHeight(), 26.0f);
    EXPECT_EQ(r.getPoints(), (std::vector<float>{8, 7, 31, 7, 31, 32, 8, 32}));

    Rectangle wide(0, 0, 100, 50);
    // Factor 1.5 on width 100 moves x out by 50 and doubles the width to 200; factor 1 leaves the
    // height.
    wide.scaleGrow(1.5f, 1);
    EXPECT_FLOAT_EQ(wide.getWidth(), 200.0f);
    EXPECT_FLOAT_EQ(wide.getX(), -50.0f);
    EXPECT_FLOAT_EQ(wide.getHeight(), 50.0f);

    Rectangle b(0, 0, 1, 1);
    b.setBounds(Rectangle(5, 6, 7, 8));
    // The bounds (5, 6, 7, 8) give an outline from 5 to 11 and from 6 to 13.
    EXPECT_EQ(b.getPoints(), (std::vector<float>{5, 6, 11, 6, 11, 13, 5, 13}));
}

TEST(Rectangle, WidthChangeReachesOneUnitFurtherUntilTheNextRefresh) {
    Rectangle r(0, 0, 10, 10);
    r.setWidth(20);
    // Before the outline is rebuilt, the test reaches one unit past x + width.
    EXPECT_TRUE(r.contains(20.5f, 5));  // maxX holds x + width until refreshed
    // Reading the points rebuilds the outline and brings the reach back to the new width.
    r.getPoints();
    EXPECT_FALSE(r.contains(20.5f, 5));
    EXPECT_TRUE(r.contains(19.5f, 5));
}

TEST(Rectangle, TransformGivesAClosedPolygonAndLeavesTheRectangle) {
    Rectangle r(0, 0, 10, 10);
    auto moved = r.transform(Transform::createTranslateTransform(5, 5));
    ASSERT_NE(dynamic_cast<Polygon*>(moved.get()), nullptr);
    EXPECT_TRUE(moved->closed());
    // The rectangle's outline 0 to 9 moved by 5 gives 5 to 14.
    EXPECT_EQ(moved->getPoints(), (std::vector<float>{5, 5, 14, 5, 14, 14, 5, 14}));
    EXPECT_FLOAT_EQ(moved->getMaxX(), 14.0f);
    EXPECT_EQ(r.getPoint(0), (std::array<float, 2>{0, 0}));
}

}  // namespace
}  // namespace tavix
