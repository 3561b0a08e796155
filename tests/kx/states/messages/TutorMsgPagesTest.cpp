/*
 * Checks that TutorMsg::layoutOf returns, for each tutorial page listed, the panel's corner and
 * its arrows in the listed order. Each table row is compared field by field. Every failure carries
 * the page's name and the index of the arrow involved.
 */
#include <gtest/gtest.h>

#include "kx/states/messages/TutorMsg.h"

namespace kx {
namespace {

// Every page the game can show: its panel corner and its arrows (up or down at their top-left).
TEST(TutorMsgPages, EachPageHasItsCornerAndArrowsAndTheRestSitAtTheDefaultCorner) {
    using A = TutorMsg::Arrow;
    // These are the first value of each arrow, its up flag. So {W, 761, 242} is a downward arrow
    // with its top-left at 761,242.
    const bool U = true, W = false;  // up, down
    // One expected layout: the page id, the panel's corner, and the arrows that layoutOf must
    // return.
    struct Row {
        D page;
        int x, y;
        std::vector<A> arrows;
    };
    // Rows with no arrows check that layoutOf returns an empty list for that page.
    const Row rows[] = {
        {D::TUTOR_M3_0, 273, 188, {{W, 761, 242}, {W, 811, 242}}},
        {D::TUTOR_M3_1, 350, 200, {}},
        {D::TUTOR_M3_2, 350, 200, {{U, 700, 80}}},
        {D::TUTOR_M3_3, 312, 144, {{U, 463, 80}}},
        {D::TUTOR_M3_4, 350, 200, {}},
        {D::TUTOR_M3_5, 519, 215, {{U, 920, 133}, {W, 920, 595}}},
        {D::TUTOR_M3_6, 22, 136, {{U, 29, 78}, {U, 78, 78}}},
        {D::TUTOR_M3_7, 70, 123, {{U, 170, 82}, {U, 230, 82}, {U, 305, 82}}},
        {D::TUTOR_M3_8, 350, 200, {{U, 700, 80}}},
        {D::TUTOR_M3_9, 350, 200, {}},
        {D::TUTOR_M3_10, 350, 200, {}},
        {D::TUTOR_M3_11, 350, 200, {}},
        {D::TUTOR_M3_12, 350, 200, {}},
        {D::TUTOR_M3_13, 314, 172, {{U, 662, 493}, {W, 314, 536}}},
        {D::TUTOR_M3_14, 305, 214, {{U, 611, 591}}},
        {D::TUTOR_M3_15, 280, 172, {{W, 806, 233}}},
        {D::TUTOR_M3_16, 311, 132, {{U, 416, 450}, {U, 488, 450}, {U, 569, 450}, {U, 640, 450}}},
        {D::TUTOR_PZ_0, 354, 160, {}},
        {D::TUTOR_PZ_1, 354, 160, {{U, 700, 92}}},
        {D::TUTOR_PZ_2, 354, 160, {}},
        {D::TUTOR_PZ_3, 354, 160, {{U, 920, 133}, {W, 920, 595}}},
        {D::TUTOR_PZ_4, 354, 160, {{U, 29, 78}, {U, 78, 78}}},
        {D::TUTOR_JI_0, 348, 223, {}},
        {D::TUTOR_JI_1, 348, 223, {}},
        {D::TUTOR_JI_2, 348, 223, {}},
        {D::TUTOR_ED_0, 348, 223, {}},
        {D::TUTOR_ED_1, 348, 223, {}},
        {D::TUTOR_ED_2, 348, 223, {{U, 700, 80}}},
        {D::TUTOR_ED_3, 348, 223, {{W, 420, 617}, {W, 495, 617}, {W, 575, 617}, {W, 647, 617}}},
        {D::TUTOR_ED_4, 348, 223, {}},
        {D::TUTOR_ED_5, 350, 200, {}},
    };
    for (const Row& r : rows) {
        // Tags every failure in this iteration with the page's name, so a mismatch can be traced
        // to its row.
        SCOPED_TRACE(r.page.name());
        TutorMsg::Page page = TutorMsg::layoutOf(r.page);
        EXPECT_EQ(page.x, r.x);
        EXPECT_EQ(page.y, r.y);
        // The count must match before indexing both vectors. A failure here ends the whole test,
        // so the rows after it go unchecked.
        ASSERT_EQ(page.arrows.size(), r.arrows.size());
        for (std::size_t i = 0; i < r.arrows.size(); ++i) {
            // Arrows are compared by position, so their order matters as well as their values. The
            // streamed index names the arrow that differs.
            EXPECT_EQ(page.arrows[i].up, r.arrows[i].up) << i;
            EXPECT_EQ(page.arrows[i].x, r.arrows[i].x) << i;
            EXPECT_EQ(page.arrows[i].y, r.arrows[i].y) << i;
        }
    }
}

}  // namespace
}  // namespace kx
