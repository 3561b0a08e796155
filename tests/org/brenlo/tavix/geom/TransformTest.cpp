/*
 * Checks Transform's array constructor, the points its factory and concatenated transforms map to,
 * the text form of its matrix, and the mapping of packed x, y arrays. toString lists the matrix
 * row by row, so some tests pin the exact entries as well as the mapped points.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <stdexcept>
#include <vector>

#include "org/brenlo/tavix/geom/Transform.h"

namespace tavix {
namespace {

TEST(Transform, LengthSixIsTheOnlyArrayAccepted) {
    // Each wrong length must throw before the FAIL line is reached, and the message is compared
    // exactly.
    for (std::size_t length : {0u, 5u, 7u, 9u}) {
        std::vector<float> values(length);
        try {
            Transform t{std::span<const float>(values)};
            FAIL() << length;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "The parameter must be a float array of length 6.");
        }
    }
    std::vector<float> six{1, 2, 3, 4, 5, 6};
    Transform t{std::span<const float>(six)};
    // The six values fill the first two rows in order, and the third row prints as 0, 0, 1.
    EXPECT_EQ(t.toString(), "Transform[[1.0,2.0,3.0][4.0,5.0,6.0][0.0,0.0,1.0]]");
}

TEST(Transform, MappingOfTheFactories) {
    struct Case {
        const char* name;
        Transform t;
        Vector2f in, out;
    };
    const float pi = std::numbers::pi_v<float>;
    // In the concatenation the argument acts first: (1, 1) is scaled to (2, 2), then moved to (7,
    // 2). The half turn about (10, 10) sends (0, 0), ten left and below the pivot, to ten right
    // and above it, (20, 20).
    Case cases[] = {
        {"identity", Transform(), {3, 4}, {3, 4}},
        {"scale first, then translate",
         Transform::createTranslateTransform(5, 0).concatenate(Transform::createScaleTransform(2, 2)), {1, 1}, {7, 2}},
        {"two-argument concatenation", Transform(Transform::createTranslateTransform(5, 0), Transform::createScaleTransform(2, 2)),
         {1, 1}, {7, 2}},
        {"quarter turn", Transform::createRotateTransform(pi / 2), {1, 0}, {0, 1}},
        {"half turn about (10, 10)", Transform::createRotateTransform(pi, 10, 10), {0, 0}, {20, 20}},
        {"scale", Transform::createScaleTransform(2, 3), {1, 1}, {2, 3}},
    };
    for (const Case& c : cases) {
        Vector2f mapped = c.t.transform(c.in);
        // A tolerance rather than equality, because rotating by a float pi leaves tiny sine and
        // cosine residues.
        EXPECT_NEAR(mapped.x, c.out.x, 1e-5) << c.name;
        EXPECT_NEAR(mapped.y, c.out.y, 1e-5) << c.name;
    }
}

TEST(Transform, ConcatenationLeavesAZeroThirdRow) {
    Transform t = Transform::createTranslateTransform(5, 0).concatenate(Transform::createScaleTransform(2, 2));
    // The 5 in the first row is a translation that the scale does not touch, which is why (1, 1)
    // maps to (7, 2).
    EXPECT_EQ(t.toString(), "Transform[[2.0,0.0,5.0][0.0,2.0,0.0][0.0,0.0,0.0]]");
    EXPECT_EQ(Transform().toString(), "Transform[[1.0,0.0,0.0][0.0,1.0,0.0][0.0,0.0,1.0]]");
}

TEST(Transform, ArrayMappingReadsTheSourceBeforeWritingAnOverlap) {
    std::vector<float> a{1, 2, 3, 4, 0, 0};
    // Two points go from offset 0 to offset 2 of the same array. Reading (3, 4) after (11, 2) had
    // been written over it would give (21, 2), so the expected (13, 4) shows that every source
    // point is read first.
    Transform::createTranslateTransform(10, 0).transform(a, 0, a, 2, 2);
    EXPECT_EQ(a, (std::vector<float>{1, 2, 11, 2, 13, 4}));
}

TEST(Transform, ArrayMappingRefusesRangesOutsideTheArrays) {
    std::vector<float> a{1, 2, 3, 4};
    std::vector<float> b(2);
    // b holds 2 floats but 2 points need 4. From offset 2, a has only one point left.
    EXPECT_THROW(Transform().transform(a, 0, b, 0, 2), std::out_of_range);
    EXPECT_THROW(Transform().transform(a, 2, a, 0, 2), std::out_of_range);
    // The second call writes into a itself, so an unchanged a shows that it wrote nothing before
    // throwing.
    EXPECT_EQ(a, (std::vector<float>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace tavix
