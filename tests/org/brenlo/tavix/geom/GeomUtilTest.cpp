/*
 * Tests GeomUtil's union and subtraction against exact expected outlines, including their starting
 * vertex and winding. It also checks the listener that reports each point as the subtraction walk
 * visits it, and the Shape-level union_ and subtract calls, which return Polygons and leave their
 * inputs unchanged. The last test covers the static helpers that wrap indices and test whether a
 * point is on a path, and the search for a line's nearest crossing with an outline.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "org/brenlo/tavix/geom/GeomUtil.h"
#include "org/brenlo/tavix/geom/Polygon.h"
#include "org/brenlo/tavix/geom/Rectangle.h"

namespace tavix {
namespace {

using Outline = std::vector<float>;

// A is the square from 0 to 10; B overlaps its corner region beyond (5, 5); D encloses A; E shares
// only A's corner (10, 10); F lies apart to the right.
const Polygon A{0, 0, 10, 0, 10, 10, 0, 10};
const Polygon B{5, 5, 15, 5, 15, 15, 5, 15};
const Polygon D{-5, -5, 20, -5, 20, 20, -5, 20};
const Polygon E{10, 10, 20, 10, 20, 20, 10, 20};
const Polygon F{20, 0, 30, 0, 30, 10, 20, 10};

// Turns each result shape into its flat coordinate list, so whole results compare as ordered
// vectors of plain outlines.
std::vector<Outline> outlines(const std::vector<std::unique_ptr<Shape>>& shapes) {
    std::vector<Outline> out;
    for (const auto& s : shapes) out.push_back(s->getPoints());
    return out;
}

// Records every listener callback as text, with coordinates truncated to int, for comparison with
// an expected sequence of calls.
class Recorder : public GeomUtilListener {
public:
    void pointExcluded(float x, float y) override { add("excluded", x, y); }
    void pointIntersected(float x, float y) override { add("intersected", x, y); }
    void pointUsed(float x, float y) override { add("used", x, y); }
    std::vector<std::string> calls;

private:
    void add(const char* what, float x, float y) {
        calls.push_back(std::string(what) + " " + std::to_string(int(x)) + "," + std::to_string(int(y)));
    }
};

TEST(GeomUtil, UnionAndSubtractionOfSquares) {
    using Op = std::function<std::vector<std::unique_ptr<Shape>>(const Shape&, const Shape&)>;
    Op unite = [](const Shape& a, const Shape& b) { return GeomUtil().union_(a, b); };
    Op cut = [](const Shape& a, const Shape& b) { return GeomUtil().subtract(a, b); };
    // plusBar and plusPost cross as a plus, and neither has a corner inside the other.
    Polygon plusBar{0, 4, 10, 4, 10, 6, 0, 6};
    Polygon plusPost{4, 0, 6, 0, 6, 10, 4, 10};
    // As the expected union shows, this rectangle's outline runs from 5 to 14: its last corner is
    // at x + width - 1.
    Rectangle rect(5, 5, 10, 10);
    Polygon notch{4, -5, 6, -5, 6, 5, 4, 5};
    Polygon bar{-5, 4, 15, 4, 15, 6, -5, 6};
    Polygon Aback{0, 10, 10, 10, 10, 0, 0, 0};
    Polygon Bback{5, 15, 15, 15, 15, 5, 5, 5};
    // Half a unit wide at the edge, coming to a point at (5, 8).
    Polygon spike{5, -2, 5.5f, -2, 5, 8};
    // Corners outside the square on every side: the outlines cross eight times.
    Polygon diamond{5, -3, 13, 5, 5, 13, -3, 5};
    struct Case {
        const char* name;
        // Held by reference; unite and cut outlive the cases array.
        const Op& op;
        const Shape& a;
        const Shape& b;
        std::vector<Outline> expected;
    };
    const Case cases[] = {
        {"union of apart squares", unite, A, F, {A.getPoints(), F.getPoints()}},
        {"union of overlapping squares", unite, A, B, {{0, 0, 10, 0, 10, 5, 15, 5, 15, 15, 5, 15, 5, 10, 0, 10}}},
        {"union with a rectangle's pixel-centre outline",
         unite,
         A,
         rect,
         {{0, 0, 10, 0, 10, 5, 14, 5, 14, 14, 5, 14, 5, 10, 0, 10}}},
        {"union with itself", unite, A, A, {A.getPoints()}},
        {"a shared corner stays apart", unite, A, E, {A.getPoints(), E.getPoints()}},
        {"a plus with no corner inside the other becomes one outline",
         unite,
         plusBar,
         plusPost,
         {{0, 4, 4, 4, 4, 0, 6, 0, 6, 4, 10, 4, 10, 6, 6, 6, 6, 10, 4, 10, 4, 6, 0, 6}}},
        {"a shape within the other gives the other", unite, A, D, {D.getPoints()}},
        {"a shape holding the other is kept", unite, D, A, {D.getPoints()}},
        {"overlapping square cut away", cut, A, B, {{0, 0, 10, 0, 10, 5, 5, 5, 5, 10, 0, 10}}},
        {"the cutting shape the other way round cuts the same",
         cut,
         A,
         Bback,
         {{0, 0, 10, 0, 10, 5, 5, 5, 5, 10, 0, 10}}},
        {"the target the other way round keeps its way",
         cut,
         Aback,
         B,
         {{0, 10, 5, 10, 5, 5, 10, 5, 10, 0, 0, 0}}},
        {"apart square cuts nothing", cut, A, F, {A.getPoints()}},
        {"a covering square leaves nothing", cut, A, D, {}},
        {"a hole is cut open into two pieces",
         cut,
         D,
         A,
         {{-5, -5, 5, -5, 5, 0, 0, 0, 0, 10, 5, 10, 5, 20, -5, 20},
          {20, -5, 20, 20, 5, 20, 5, 10, 10, 10, 10, 0, 5, 0, 5, -5}}},
        {"a notch cut into an edge", cut, A, notch, {{0, 0, 4, 0, 4, 5, 6, 5, 6, 0, 10, 0, 10, 10, 0, 10}}},
        {"a tab added to an edge", unite, A, notch, {{0, 0, 4, 0, 4, -5, 6, -5, 6, 0, 10, 0, 10, 10, 0, 10}}},
        {"a bar across cuts the square in two", cut, A, bar, {{0, 0, 10, 0, 10, 4, 0, 4}, {10, 10, 0, 10, 0, 6, 10, 6}}},
        {"a spike thinner than a unit cuts a slit",
         cut,
         A,
         spike,
         {{0, 0, 5, 0, 5, 8, 5.4f, 0, 10, 0, 10, 10, 0, 10}}},
        {"a rotated square with no corner inside the other",
         unite,
         A,
         diamond,
         {{0, 0, 2, 0, 5, -3, 8, 0, 10, 0, 10, 2, 13, 5, 10, 8, 10, 10, 8, 10, 5, 13, 2, 10, 0, 10, 0, 8, -3, 5,
           0, 2}}},
        {"a rotated square cut away leaves the four corners, in the order of the target's",
         cut,
         A,
         diamond,
         {{0, 0, 2, 0, 0, 2}, {10, 0, 10, 2, 8, 0}, {10, 10, 8, 10, 10, 8}, {0, 10, 0, 8, 2, 10}}},
    };
    // Results are compared as whole ordered lists, so piece order, starting vertex and winding
    // must all match.
    for (const Case& c : cases) {
        EXPECT_EQ(outlines(c.op(c.a, c.b)), c.expected) << c.name;
    }
}

TEST(GeomUtil, ListenerFollowsTheSubtractionWalk) {
    GeomUtil util;
    auto recorder = std::make_shared<Recorder>();
    util.setListener(recorder);
    util.subtract(A, B);
    // A's corner (10, 10) inside B is reported as excluded. The walk then uses (0, 0) and (10, 0),
    // meets B at (10, 5), follows B's edge to (5, 5) and back out at (5, 10), and finally closes
    // at (0, 0).
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"excluded 10,10", "used 0,0", "used 10,0",
                                                          "intersected 10,5", "used 10,5", "used 5,5",
                                                          "intersected 5,10", "used 5,10", "used 0,10",
                                                          "used 0,0"}));
    recorder->calls.clear();
    // Once the listener is set to null, a later subtraction records nothing.
    util.setListener(nullptr);
    util.subtract(A, B);
    EXPECT_TRUE(recorder->calls.empty());
}

TEST(GeomUtil, ShapesCombineAsPolygonsOfTheirOutlinesAndStayUnchanged) {
    Rectangle r1(0, 0, 10, 10);
    Rectangle r2(5, 5, 10, 10);
    auto united = r1.union_(r2);
    ASSERT_EQ(united.size(), 1u);
    EXPECT_NE(dynamic_cast<Polygon*>(united[0].get()), nullptr);
    // The rectangles' outlines run to x + width - 1, so r1 spans 0 to 9 and r2 spans 5 to 14.
    EXPECT_EQ(united[0]->getPoints(), (Outline{0, 0, 9, 0, 9, 5, 14, 5, 14, 14, 5, 14, 5, 9, 0, 9}));
    auto apart = r1.union_(Rectangle(50, 50, 1, 1));
    ASSERT_EQ(apart.size(), 2u);
    EXPECT_EQ(apart[0]->getPoints(), (Outline{0, 0, 9, 0, 9, 9, 0, 9}));
    EXPECT_NE(dynamic_cast<Polygon*>(apart[0].get()), nullptr);
    auto cut = r1.subtract(r2);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0]->getPoints(), (Outline{0, 0, 9, 0, 9, 5, 5, 5, 5, 9, 0, 9}));
    // The operations leave both inputs unchanged.
    EXPECT_EQ(r1.getPoints(), (Outline{0, 0, 9, 0, 9, 9, 0, 9}));
    EXPECT_FLOAT_EQ(r2.getX(), 5);
}

TEST(GeomUtil, HelpersWrapIndicesAndMeasureEdges) {
    // The index wraps modulo A's four points: 4 becomes 0, -1 becomes 3 and 9 becomes 1.
    EXPECT_EQ(GeomUtil::rationalPoint(A, 4), 0);
    EXPECT_EQ(GeomUtil::rationalPoint(A, -1), 3);
    EXPECT_EQ(GeomUtil::rationalPoint(A, 9), 1);
    // An offset of 0.005 from the top edge counts as on the path, while 0.02 does not.
    EXPECT_TRUE(GeomUtil::onPath(A, 5, 10.005f));
    EXPECT_TRUE(GeomUtil::onPath(A, 0, 5)) << "the closing edge counts";
    EXPECT_FALSE(GeomUtil::onPath(A, 5, 10.02f));
    GeomUtil util;
    // The nearest crossing beyond the start, the closing edge included.
    auto hit = util.intersect(A, Line(5, 5, -5, 5));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->p1, 3);
    EXPECT_EQ(hit->p2, 0);
    EXPECT_EQ(hit->pt, Vector2f(0, 5));
    // This line starts on the edge itself, and the crossing there is not reported.
    EXPECT_FALSE(util.intersect(A, Line(0, 5, -5, 5)).has_value()) << "a crossing at the start is ignored";
    // This line crosses A at x = 0 and at x = 10; the nearer crossing to its start, (0, 5), is the
    // one returned.
    auto nearest = util.intersect(A, Line(-5, 5, 15, 5));
    ASSERT_TRUE(nearest.has_value());
    EXPECT_EQ(nearest->pt, Vector2f(0, 5));
}

}  // namespace
}  // namespace tavix
