#include "kx/utils/Random.h"

#include <gtest/gtest.h>

#include <set>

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

}  // namespace
}  // namespace kx
