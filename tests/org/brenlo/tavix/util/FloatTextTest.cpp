/*
 * Checks that FloatText::toString writes each float as the shortest decimal that reads back as
 * that same float, always with a decimal point, and writes infinities and NaN as words.
 */
#include "org/brenlo/tavix/util/FloatText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace tavix {
namespace {

TEST(FloatText, ShortestDecimalWithAPoint) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {1.0f, "1.0"},        {0.0f, "0.0"},         {-0.0f, "-0.0"},       {0.78125f, "0.78125"},
        {0.1f, "0.1"},        {0.2f, "0.2"},         {1.0f / 3, "0.33333334"}, {-2.5f, "-2.5"},
        {100.0f, "100.0"},    {1e7f, "10000000.0"},  {16777216.0f, "16777216.0"}, {0.001f, "0.001"},
        {128 / 255.0f, "0.5019608"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::nanf(""), "NaN"},
    };
    // 1.0f / 3 needs eight digits, 0.33333334, because the seven-digit 0.3333333 would round to a
    // different float.
    for (const auto& c : cases) EXPECT_EQ(FloatText::toString(c.value), c.text);
}

TEST(FloatText, ReadsBackAsTheSameFloat) {
    const float values[] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::min(), 3.4028e20f, 1.17549e-30f, 0.3f};
    for (float v : values) {
        std::string text = FloatText::toString(v);
        EXPECT_NE(text.find('.'), std::string::npos) << text;
        // strtof must give back exactly the value written, including for max, the smallest
        // denormal and the smallest normal.
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), v) << text;
    }
}

}  // namespace
}  // namespace tavix
