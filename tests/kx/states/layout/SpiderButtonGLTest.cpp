// The hidden spider of the scores screen in the running game: its jump along a random curve, the global
// achievement it grants, and what a hover does during a jump.
#include <gtest/gtest.h>

#include <algorithm>

#include "kx/data/Config.h"
#include "kx/states/layout/SpiderButton.h"
#include "support/GameDriver.h"
#include "support/ScriptedRandom.h"

namespace kx {
namespace {

int spiders(const Profile& p) {
    auto held = p.achGlobal.values();
    return int(std::count(held.begin(), held.end(), D::SPIDER.idx));
}

TEST(SpiderButtonGLTest, AHoverStartsOneJumpOf171PointsThatGrantsTheSpiderOnce) {
    kxtest::GameDriver game;
    ASSERT_TRUE(game.stepUntil(D::MENU));
    Config::profiles->add("Ivy", 0);
    auto random = std::make_shared<kxtest::ScriptedRandom>(std::vector<int>{100, 200, 300, 400});
    SpiderButton spider(random);
    spider.reset();
    EXPECT_EQ(spider.getImage()->getWidth(), Config::getInstance().getImage("ADVALVAS", "SPIDER2")->getWidth());
    EXPECT_EQ(spider.getX(), 924);
    EXPECT_EQ(spider.getY(), 0);

    spider.mouseMoved(0, 0, 900, 50);
    EXPECT_FALSE(spider.isJumping()) << "outside the corner";
    spider.mouseMoved(900, 50, 950, 50);
    ASSERT_TRUE(spider.isJumping());
    EXPECT_EQ(random->bounds, (std::vector<int>{600, 600, 600, 600}));
    ASSERT_EQ(spider.getPath()->getPointCount(), 171);
    auto first = spider.getPath()->getPoint(0), last = spider.getPath()->getPoint(170);
    EXPECT_EQ(first[0], 957);
    EXPECT_EQ(first[1], 52);
    EXPECT_NEAR(last[0], 0, 0.01);
    EXPECT_NEAR(last[1], 800, 0.01);
    const Profile& p = *Config::profiles->getDefault();
    EXPECT_EQ(spiders(p), 1);
    EXPECT_EQ(Config::profiles->getMessage(Config::profiles->messagCount() - 1), "GLOB~SPIDER");

    // A hover during the jump changes nothing.
    int queued = Config::profiles->messagCount();
    spider.mouseMoved(950, 50, 960, 60);
    EXPECT_EQ(random->bounds.size(), 4u);
    EXPECT_EQ(Config::profiles->messagCount(), queued);

    spider.update();
    EXPECT_EQ(spider.getSpiderX(), 957);
    EXPECT_FLOAT_EQ(spider.getImage()->getRotation(), 3.0f);
    for (int i = 1; i < 171; ++i) spider.update();
    EXPECT_NEAR(spider.getSpiderY(), 800, 0.01);
    EXPECT_TRUE(spider.isJumping());
    spider.update();
    EXPECT_FALSE(spider.isJumping()) << "dropped on update 172";

    // Drawn at (x - 25, y - 25) while jumping; a reset mid-jump starts the next jump from its first point.
    spider.mouseMoved(0, 0, 950, 50);
    for (int i = 0; i < 40; ++i) spider.update();
    spider.reset();
    EXPECT_FALSE(spider.isJumping());
    spider.mouseMoved(0, 0, 950, 50);
    spider.update();
    EXPECT_EQ(spider.getSpiderX(), 957);
    EXPECT_EQ(spider.getSpiderY(), 52);
    EXPECT_EQ(spiders(p), 1) << "granted once";
}

}  // namespace
}  // namespace kx
