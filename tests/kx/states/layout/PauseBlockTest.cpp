/*
 * Checks a PauseBlock built over a scripted random source: the four bounds it asks for, the place
 * and speeds the scripted values give, the alpha of 0.4 on its own picture, and the bounce off the
 * right and top edges.
 */
#include "kx/states/layout/PauseBlock.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/ScriptedRandom.h"

namespace kx {
namespace {

TEST(PauseBlock, StartsAtARandomPlaceDriftingDownAndRightAndBouncesOffTheEdges) {
    auto tile = std::make_shared<tavix::Image>();
    kxtest::ScriptedRandom random({998, 3, 8, 14});
    PauseBlock block(tile, random);
    EXPECT_EQ(random.bounds, (std::vector<int>{1000, 750, 15, 15}));
    EXPECT_EQ(block.x, 998);
    EXPECT_EQ(block.y, 3);
    EXPECT_FLOAT_EQ(block.vX, 1.0f);
    EXPECT_FLOAT_EQ(block.vY, 1.6f);
    EXPECT_FLOAT_EQ(block.getImage()->getAlpha(), 0.4f);
    EXPECT_FLOAT_EQ(tile->getAlpha(), 1.0f) << "the given picture is not changed";

    // 998.5 plus 1 passes 999, so x is held at 999 and vX turns negative.
    block.x = 998.5f;
    block.update(16);
    EXPECT_EQ(block.x, 999);
    EXPECT_FLOAT_EQ(block.vX, -1.0f);

    block.y = 0.5f;
    block.vY = -1.0f;
    block.update(16);
    EXPECT_EQ(block.y, 0);
    EXPECT_FLOAT_EQ(block.vY, 1.0f);
    EXPECT_FLOAT_EQ(block.x, 998.0f);
}

}  // namespace
}  // namespace kx
