// Bolt generation under seeded generators, the chain a lightning draws, and its reveal and fade.
#include <gtest/gtest.h>

#include "kx/games/effects/LightningBolts.h"

using kx::D;
using kx::Lightning;
using kx::LightningBolts;

namespace {

struct SeededBolts {
    explicit SeededBolts(std::uint64_t seed) { Lightning::setRandom(kx::Random::seeded(seed)); }
    ~SeededBolts() { Lightning::setRandom(nullptr); }
};

// A shuffle that keeps the order: the last element swaps with itself, and so on.
class KeepOrder : public kx::Random {
public:
    int nextInt(int bound) override { return bound - 1; }
    float nextFloat() override { return 0.0f; }
    bool nextBoolean() override { return false; }
};

// Every draw in the middle of its range, every bend to the right.
class Middle : public kx::Random {
public:
    int nextInt(int) override { return 0; }
    float nextFloat() override { return 0.5f; }
    bool nextBoolean() override { return false; }
};

}  // namespace

TEST(LightningBoltsTest, ABoltBendsOutToHalfItsHeightAndThenBack) {
    Lightning::setRandom(std::make_shared<Middle>());
    Lightning::Bolt bolt(100.0f);
    bolt.generate();
    Lightning::setRandom(nullptr);
    // Steps of 8; the sideways jitter draws 0, so each step moves by the bend alone.
    const float bend = Lightning::BEND_MIN + 0.5f * (Lightning::BEND_MAX - Lightning::BEND_MIN);
    ASSERT_EQ(bolt.vertices(), 13);
    for (int i = 2; i < bolt.vertices(); ++i) {
        float from = bolt.getVertex(i - 1).y;
        EXPECT_NEAR(bolt.getVertex(i).x - bolt.getVertex(i - 1).x, from < 50.0f ? bend : -bend, 1e-4f)
            << "the step from y = " << from;
    }
}

TEST(LightningBoltsTest, ABoltWalksItsLengthInBoundedSteps) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        SeededBolts seeded(seed);
        Lightning::Bolt bolt(100.0f);
        bolt.generate(1);
        ASSERT_GE(bolt.vertices(), 2);
        EXPECT_LE(bolt.vertices(), 50);
        EXPECT_EQ(bolt.getVertex(0).x, 0.0f);
        EXPECT_EQ(bolt.getVertex(0).y, 0.0f);
        // No sideways move on the first step.
        EXPECT_EQ(bolt.getVertex(1).x, 0.0f);
        EXPECT_GE(bolt.getVertex(1).y, 2.0f);
        for (int i = 1; i < bolt.vertices(); ++i) {
            float stepped = bolt.getVertex(i).y - bolt.getVertex(i - 1).y;
            EXPECT_GE(stepped, 2.0f);
            EXPECT_LT(stepped, 14.0f);
            EXPECT_LT(bolt.getVertex(i).y, 100.0f);
        }
        EXPECT_GE(bolt.children(), 3);
        EXPECT_LE(bolt.children(), 6);
        for (int i = 0; i < bolt.children(); ++i) {
            const auto& branch = bolt.getChild(i);
            EXPECT_GE(branch.height, 4.0f);
            EXPECT_LE(branch.height, 5.0f);
            EXPECT_GE(branch.angle, -90.0f);
            EXPECT_LT(branch.angle, 90.0f);
            EXPECT_EQ(branch.children(), 0);
        }
    }
    // Depth 0 makes no branches; a bolt of no length has no vertex and branches from its origin.
    SeededBolts seeded(3);
    Lightning::Bolt flat(100.0f);
    flat.generate();
    EXPECT_EQ(flat.children(), 0);
    Lightning::Bolt nothing(0.0f);
    nothing.generate(1);
    EXPECT_EQ(nothing.vertices(), 0);
    for (int i = 0; i < nothing.children(); ++i) EXPECT_EQ(nothing.getChild(i).x, 0.0f);
}

TEST(LightningBoltsTest, AChainSkipsItsFirstShuffledPointAndBoltsFromPointToPoint) {
    SeededBolts seeded(5);
    LightningBolts bolts(std::make_shared<KeepOrder>());
    bolts.Zapper(D::ORANGE, 100, 100, {{0, 0}, {200, 90}, {300, 240}});
    ASSERT_EQ(bolts.fx->size(), 3u);
    EXPECT_FALSE((*bolts.fx)[0].generated());
    const auto& first = (*bolts.fx)[1];
    const auto& second = (*bolts.fx)[2];
    EXPECT_EQ(first.getPointA().x, 100.0f);
    EXPECT_EQ(first.getPointB().x, 225.0f);
    EXPECT_EQ(first.getPointB().y, 115.0f);
    EXPECT_EQ(second.getPointA().x, 225.0f);
    EXPECT_EQ(second.getPointB().y, 265.0f);
    EXPECT_EQ(second.lastZapX, 325.0f);
    EXPECT_EQ(bolts.fxPointer, 2);
    EXPECT_FLOAT_EQ(first.angle, std::atan2(15.0f, 125.0f) * 180.0f / 3.14159265f - 90.0f);
    EXPECT_EQ(bolts.GLOW_COLOR, tavix::Color(1.0f, 0.4f, 0.0f, 1.0f));
    EXPECT_EQ(bolts.LINE_COLOR, tavix::Color(1.0f, 1.0f, 1.0f, 1.0f));
    // A kind that is no tile colour keeps the colours of the last chain.
    bolts.Zapper(D::TORL, 100, 100, {{0, 0}, {50, 50}});
    EXPECT_EQ(bolts.GLOW_COLOR, tavix::Color(1.0f, 0.4f, 0.0f, 1.0f));
    bolts.Zapper(D::BLACK, 100, 100, {{0, 0}});
    EXPECT_EQ(bolts.fx->size(), 1u);
    EXPECT_FALSE((*bolts.fx)[0].generated());
    EXPECT_EQ(bolts.LINE_COLOR, tavix::Color(0.3647f, 0.3647f, 0.3647f, 1.0f));
}

TEST(LightningBoltsTest, BoltsShowOneAfterAnotherAndFade) {
    SeededBolts seeded(8);
    LightningBolts bolts(std::make_shared<KeepOrder>());
    bolts.Zapper(D::GREEN, 100, 100, {{0, 0}, {200, 90}, {300, 240}, {400, 90}});
    std::vector<int> shownOn(4, 0);
    int idleOn = 0;
    for (int update = 1; update <= 60; ++update) {
        bolts.update(16);
        for (int k = 0; k < 4; ++k)
            if ((*bolts.fx)[std::size_t(k)].visible && !shownOn[std::size_t(k)]) shownOn[std::size_t(k)] = update;
        if (bolts.idle && !idleOn) idleOn = update;
    }
    EXPECT_EQ(shownOn, (std::vector<int>{2, 4, 6, 8}));
    // Each bolt loses 0.05 per update from the update it shows on; the chain is idle when the last one falls
    // below 0.5, which in 32-bit steps is its tenth.
    EXPECT_EQ(idleOn, 8 + 9);
    for (const auto& bolt : *bolts.fx) {
        if (bolt.generated()) {
            EXPECT_EQ(bolt.alpha, 0.0f);
        }
    }
    // An empty chain is dropped on the next update.
    bolts.Zapper(D::GREEN, 100, 100, {});
    ASSERT_TRUE(bolts.fx.has_value());
    bolts.update(16);
    EXPECT_FALSE(bolts.fx.has_value());
}
