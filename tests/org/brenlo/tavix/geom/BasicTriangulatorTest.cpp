/*
 * Tests a triangulator that is fed corner by corner. Each outline is checked for whether
 * triangulation completes, how many triangles it gives and the total area they cover. A second
 * test checks that repeated points are dropped and that triangle queries throw until triangulate()
 * has run. The helper builds each triangulator from a flat list of x, y pairs.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "TriangleArea.h"
#include "org/brenlo/tavix/geom/BasicTriangulator.h"

namespace tavix {
namespace {

BasicTriangulator filled(std::initializer_list<float> coords) {
    BasicTriangulator t;
    // Reads the list two values at a time; the it + 1 bound drops an odd trailing value, so {0, 0,
    // 5} adds only (0, 0).
    for (auto it = coords.begin(); it + 1 < coords.end(); it += 2) {
        t.addPolyPoint(it[0], it[1]);
    }
    return t;
}

TEST(BasicTriangulator, Outlines) {
    struct Case {
        const char* name;
        BasicTriangulator t;
        bool complete;
        int triangles;
        double area;
    };
    Case cases[] = {
        {"square", filled({0, 0, 10, 0, 10, 10, 0, 10}), true, 2, 100},
        {"square the other way round", filled({0, 10, 10, 10, 10, 0, 0, 0}), true, 2, 100},
        {"L of six corners", filled({0, 0, 20, 0, 20, 10, 10, 10, 10, 20, 0, 20}), true, 4, 300},
        {"repeated vertex kept once", filled({0, 0, 10, 0, 10, 0, 10, 10}), true, 1, 50},
        {"collinear", filled({0, 0, 5, 0, 10, 0}), false, 0, 0},
        {"two points", filled({0, 0, 5, 0}), false, 0, 0},
        {"crossed quadrilateral", filled({0, 0, 10, 10, 10, 0, 0, 10}), false, 1, 50},
    };
    // Iterates by non-const reference because triangulate() is called on each stored triangulator.
    for (Case& c : cases) {
        EXPECT_EQ(c.t.triangulate(), c.complete) << c.name;
        EXPECT_EQ(c.t.getTriangleCount(), c.triangles) << c.name;
        EXPECT_DOUBLE_EQ(testing::triangulatedArea(c.t), c.area) << c.name;
    }
}

TEST(BasicTriangulator, KeepsEachPointOnceAndAnswersOnlyAfterTriangulating) {
    // Five pairs are given, but the second (10, 0) and the closing (0, 0) repeat earlier points,
    // which leaves the three points checked next.
    BasicTriangulator t = filled({0, 0, 10, 0, 10, 0, 10, 10, 0, 0});
    EXPECT_EQ(t.getPolyPointCount(), 3);
    EXPECT_EQ(t.getPolyPoint(2), (std::array<float, 2>{10, 10}));
    // Unary plus turns each captureless lambda into a plain function pointer, so both fit in one
    // initializer list. Before any triangulation, each query must throw logic_error with exactly
    // this message.
    for (auto query : {+[](const BasicTriangulator& b) { b.getTriangleCount(); },
                       +[](const BasicTriangulator& b) { b.getTrianglePoint(0, 0); }}) {
        try {
            query(t);
            FAIL() << "expected std::logic_error";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "Call triangulate() before accessing triangles");
        }
    }
    ASSERT_TRUE(t.triangulate());
    EXPECT_EQ(t.getTriangleCount(), 1);
    // Only triangle 0 exists, so index 1 must throw out_of_range.
    EXPECT_THROW(t.getTrianglePoint(1, 0), std::out_of_range);
    // Another run starts from an empty list.
    ASSERT_TRUE(t.triangulate());
    EXPECT_EQ(t.getTriangleCount(), 1);
}

}  // namespace
}  // namespace tavix
