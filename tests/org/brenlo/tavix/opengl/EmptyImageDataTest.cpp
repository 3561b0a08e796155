/*
 * Checks that EmptyImageData reports depth 32, rounds each side up to a power of two, and makes a
 * new zeroed RGBA buffer on every request, throwing IOException for absurd sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "org/brenlo/tavix/opengl/EmptyImageData.h"
#include "org/brenlo/tavix/util/IOException.h"

namespace tavix {
namespace {

TEST(EmptyImageData, GivesAFreshZeroedRgbaBufferOfThePowerOfTwoSize) {
    EmptyImageData data(100, 3);
    EXPECT_EQ(data.getDepth(), 32);
    EXPECT_EQ(data.getWidth(), 100);
    EXPECT_EQ(data.getHeight(), 3);
    EXPECT_EQ(data.getTexWidth(), 128);
    EXPECT_EQ(data.getTexHeight(), 4);
    auto first = data.getImageBufferData();
    // 100 rounds up to 128 and 3 rounds up to 4, so the buffer is 128 * 4 pixels of 4 bytes each,
    // 2048 bytes.
    ASSERT_EQ(first->size(), 128u * 4 * 4);
    EXPECT_TRUE(std::all_of(first->data(), first->data() + first->size(), [](std::uint8_t b) { return b == 0; }));
    (*first)[0] = 7;
    EXPECT_EQ((*data.getImageBufferData())[0], 0) << "each call makes a new buffer";
    // Sides of 100000 round up to 131072; a buffer that size is refused with IOException rather
    // than allocated.
    EXPECT_THROW(EmptyImageData(100000, 100000).getImageBufferData(), IOException);
}

}  // namespace
}  // namespace tavix
