/*
 * Tests of Color: which constructors cap channels at 1, how derived colours and in-place
 * arithmetic compute their channels, equality, hash, text form and bind. Four floats cap, while
 * three floats and four ints do not. A packed int keeps alpha in its top byte, and a top byte of
 * zero reads as opaque.
 */
#include "org/brenlo/tavix/Color.h"

#include <gtest/gtest.h>

#include <cmath>

#include "org/brenlo/tavix/opengl/renderer/SGL.h"
#include "support/RecordingGL.h"

namespace tavix {
namespace {

void expectChannels(const Color& c, float r, float g, float b, float a) {
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
}

TEST(Color, ConstructorsCapOnlyWhereTheyShould) {
    struct Case {
        const char* name;
        Color color;
        float r, g, b, a;
    };
    // Ints are divided by 255: 51/255 = 0.2. Color(510, 0, 0, 255) keeps its red of 2.
    const Case cases[] = {
        {"four floats cap", Color(2.0f, 0.5f, 1.5f, 3.0f), 1, 0.5f, 1, 1},
        {"three floats keep", Color(2.0f, 0.5f, 0.5f), 2, 0.5f, 0.5f, 1},
        {"three ints", Color(255, 0, 51), 1, 0, 0.2f, 1},
        {"four ints do not cap", Color(510, 0, 0, 255), 2, 0, 0, 1},
        {"packed colour only is opaque", Color(0xFF0000), 1, 0, 0, 1},
        {"packed alpha byte", Color(static_cast<std::int32_t>(0x80FF0000u)), 1, 0, 0, 128 / 255.0f},
        {"packed blue", Color(0x0000FF), 0, 0, 1, 1},
        {"packed translucent white", Color(static_cast<std::int32_t>(0x01FFFFFFu)), 1, 1, 1, 1 / 255.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectChannels(c.color, c.r, c.g, c.b, c.a);
    }
    // The array constructor reads r, g, b and a in that order.
    const float buffer[] = {0.1f, 0.2f, 0.3f, 0.4f};
    expectChannels(Color(buffer), 0.1f, 0.2f, 0.3f, 0.4f);
}

TEST(Color, DerivedColours) {
    const Color half(0.5f, 0.5f, 0.5f, 0.5f);
    // The expected values fit a default brighter of 1.2 times each colour channel (0.5 to 0.6) and
    // a default darker of half (0.5 to 0.25). brighter(0.5) multiplies by 1.5, so 0.9 gives 1.35,
    // capped to 1. darker(0.25) multiplies by 0.75, so 0.8 gives 0.6.
    expectChannels(half.brighter(), 0.6f, 0.6f, 0.6f, 0.5f);
    expectChannels(half.darker(), 0.25f, 0.25f, 0.25f, 0.5f);
    // Colour channels cap at 1 when brightened, alpha is left alone.
    expectChannels(Color(0.9f, 0.1f, 0.5f, 0.7f).brighter(0.5f), 1, 0.15f, 0.75f, 0.7f);
    expectChannels(Color(0.8f, 0.4f, 0.2f, 1.0f).darker(0.25f), 0.6f, 0.3f, 0.15f, 1);
    // multiply builds through the capping constructor.
    expectChannels(Color(2.0f, 0.5f, 1.0f).multiply(Color(2.0f, 0.5f, 0.5f)), 1, 0.25f, 0.5f, 1);
    // The originals are unchanged.
    expectChannels(half, 0.5f, 0.5f, 0.5f, 0.5f);
}

TEST(Color, InPlaceArithmeticDoesNotCap) {
    // scale and add change all four channels, alpha included, and never cap: alpha goes to 0.5,
    // then to 1.5.
    Color c(0.5f, 0.5f, 0.5f, 1.0f);
    c.scale(0.5f);
    expectChannels(c, 0.25f, 0.25f, 0.25f, 0.5f);
    c.add(Color(1.0f, 0.0f, 0.0f, 1.0f));
    expectChannels(c, 1.25f, 0.25f, 0.25f, 1.5f);
}

TEST(Color, EqualityAndHash) {
    EXPECT_TRUE(Color(0.5f, 0.25f, 0.0f, 1.0f).equals(Color(0.5f, 0.25f, 0.0f, 1.0f)));
    EXPECT_FALSE(Color(0.5f, 0.25f, 0.0f, 1.0f).equals(Color(0.5f, 0.25f, 0.0f, 0.99f)));
    // The int and float constructors give equal colours for full white.
    EXPECT_EQ(Color(255, 255, 255), Color(1.0f, 1.0f, 1.0f));
    const Color nan(std::nanf(""), 0.0f, 0.0f, 1.0f);
    // A NaN channel makes a colour unequal to itself.
    EXPECT_FALSE(nan.equals(nan));

    // All three values fit the channel sum cut to an integer, times 255: 0.5*3 + 0.4 = 1.9, which
    // gives 1 and so 255; 0.4 gives 0.
    EXPECT_EQ(Color(0.5f, 0.5f, 0.5f, 0.4f).hashCode(), 255);
    EXPECT_EQ(Color(1.0f, 1.0f, 1.0f, 1.0f).hashCode(), 4 * 255);
    EXPECT_EQ(Color(0.1f, 0.1f, 0.1f, 0.1f).hashCode(), 0);
    EXPECT_EQ(Color(0xFF8040).hashCode(), Color(0xFF8040).hashCode());
    // Far outside the nominal range the hash still is a defined value.
    Color huge(1e30f, 0.0f, 0.0f);
    EXPECT_EQ(huge.hashCode(), Color(1e30f, 0.0f, 0.0f).hashCode());
    // A NaN channel hashes to 0.
    EXPECT_EQ(nan.hashCode(), 0);
}

TEST(Color, TextForm) {
    // Each channel prints with at least one decimal place. Alpha is always printed, and it is 1.0
    // for the three-float constructor.
    EXPECT_EQ(Color(1.0f, 1.0f, 1.0f, 1.0f).toString(), "Color (1.0,1.0,1.0,1.0)");
    EXPECT_EQ(Color(0.5f, 0.1f, 0.0f, 0.25f).toString(), "Color (0.5,0.1,0.0,0.25)");
    EXPECT_EQ(Color(2.0f, -0.5f, 0.2f).toString(), "Color (2.0,-0.5,0.2,1.0)");
}

TEST(Color, BindSendsTheChannels) {
    kxtest::RecordingGL gl;
    Color(0.25f, 0.5f, 0.75f, 0.5f).bind();
    // bind makes exactly one GL call, a glColor4f with all four channels.
    ASSERT_EQ(gl.calls.size(), 1u) << gl.dump();
    EXPECT_EQ(gl.calls[0].toString(), "glColor4f(0.25,0.5,0.75,0.5)");
}

}  // namespace
}  // namespace tavix
