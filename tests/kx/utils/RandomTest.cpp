/*
 * Checks kx::Random's three ways of getting a generator: seeded from the clock, seeded with a
 * fixed number, and seeded from a process-wide seed source installed with setSeedSource. The seed
 * source is shared by every later fromClock call, so the second test clears it with nullptr once
 * it has drawn.
 */
#include "kx/utils/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <algorithm>
#include <set>
#include <vector>

namespace kx {
namespace {

TEST(Random, OneGeneratorGivesDifferentNumbersInOneMillisecondAndStaysInItsBound) {
    auto random = Random::fromClock();
    std::set<int> seen;
    // 200 draws below 1000 from one clock-seeded generator, made in a tight loop, must each stay
    // in [0, 1000) and give more than 100 distinct values.
    for (int i = 0; i < 200; ++i) {
        int n = random->nextInt(1000);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 1000);
        seen.insert(n);
    }
    EXPECT_GT(seen.size(), 100u) << "draws made in the same moment must not repeat one value";

    // Two generators given seed 7 must produce the same 20 draws.
    auto a = Random::seeded(7), b = Random::seeded(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a->nextInt(14), b->nextInt(14));
}

TEST(Random, AnInstalledSeedSourceMakesEveryGeneratorRepeatable) {
    auto draw = [] {
        std::vector<int> out;
        for (int owner = 0; owner < 3; ++owner) {
            auto random = Random::fromClock();
            for (int i = 0; i < 5; ++i) out.push_back(random->nextInt(1000000));
        }
        return out;
    };
    // A fresh source seeded 42 before each run gives the three owners the same seeds in both runs,
    // so all 15 draws match.
    Random::setSeedSource(Random::seeded(42));
    auto first = draw();
    Random::setSeedSource(Random::seeded(42));
    auto second = draw();
    Random::setSeedSource(nullptr);
    EXPECT_EQ(first, second);
    // Owners made one after the other still draw different numbers.
    EXPECT_NE(std::vector<int>(first.begin(), first.begin() + 5), std::vector<int>(first.begin() + 5, first.begin() + 10));
}

TEST(Random, FloatsStayBelowOneAndBothTruthValuesCome) {
    auto random = Random::seeded(3);
    std::set<bool> truths;
    float low = 1.0f, high = 0.0f;
    // Over 1000 draws from seed 3, every float lies in [0, 1), the extremes come within 0.01 of
    // each end, and nextBoolean yields both values.
    for (int i = 0; i < 1000; ++i) {
        float f = random->nextFloat();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        low = std::min(low, f);
        high = std::max(high, f);
        truths.insert(random->nextBoolean());
    }
    EXPECT_LT(low, 0.01f);
    EXPECT_GT(high, 0.99f);
    EXPECT_EQ(truths.size(), 2u);
}

}  // namespace
}  // namespace kx
