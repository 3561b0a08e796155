#include "kx/utils/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace kx {
namespace {

TEST(Random, OneGeneratorGivesDifferentNumbersInOneMillisecondAndStaysInItsBound) {
    auto random = Random::fromClock();
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        int n = random->nextInt(1000);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 1000);
        seen.insert(n);
    }
    EXPECT_GT(seen.size(), 100u) << "draws made in the same moment must not repeat one value";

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
    Random::setSeedSource(Random::seeded(42));
    auto first = draw();
    Random::setSeedSource(Random::seeded(42));
    auto second = draw();
    Random::setSeedSource(nullptr);
    EXPECT_EQ(first, second);
    // Owners made one after the other still draw different numbers.
    EXPECT_NE(std::vector<int>(first.begin(), first.begin() + 5), std::vector<int>(first.begin() + 5, first.begin() + 10));
}

}  // namespace
}  // namespace kx
