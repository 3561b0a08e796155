/*
 * Checks Image against a fake texture and a recording GL back end. It covers lazy sizing and
 * texture fractions, sub-images and flipped copies that share one texture, and rotation
 * arithmetic. It also covers the exact GL call sequence of each draw form, batched drawing between
 * startUse and endUse, cached pixel reads, and an image built from pixel data that yields no
 * texture. Each test builds its own Image from fake(...). Where drawing is checked, the test
 * creates a RecordingGL before the draw and compares the calls it gathered.
 */
#include "org/brenlo/tavix/Image.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "org/brenlo/tavix/opengl/EmptyImageData.h"
#include "support/FakeTexture.h"
#include "support/RecordingGL.h"

namespace tavix {
namespace {

// Builds a fake texture holding a w by h image inside a tw by th texture, so the texture fractions
// checked below are w/tw and h/th.
std::shared_ptr<kxtest::FakeTexture> fake(int w, int h, int tw, int th) {
    return std::make_shared<kxtest::FakeTexture>(w, h, tw, th);
}

TEST(Image, InitialisesLazilyFromItsTexture) {
    // 100/128 = 0.78125 and 60/64 = 0.9375 give the texture width and height, and the centre of
    // rotation is half of each side, 50 and 30.
    auto texture = fake(100, 60, 128, 64);
    Image image(texture);
    EXPECT_EQ(image.getResourceReference(), "fake.png");
    EXPECT_EQ(image.getWidth(), 100);
    EXPECT_EQ(image.getHeight(), 60);
    EXPECT_EQ(image.getTextureWidth(), 0.78125f);
    EXPECT_EQ(image.getTextureHeight(), 0.9375f);
    EXPECT_EQ(image.getCenterOfRotationX(), 50);
    EXPECT_EQ(image.getCenterOfRotationY(), 30);
    EXPECT_EQ(image.toString(), "[Image fake.png 100x60  0.0,0.0,0.78125,0.9375]");

    // A centre set before the first initialisation is overwritten by it.
    Image odd(fake(101, 61, 128, 64));
    odd.setCenterOfRotation(3, 4);
    // 101/2 and 61/2 truncate to 50 and 30.
    EXPECT_EQ(odd.getCenterOfRotationX(), 50);
    EXPECT_EQ(odd.getCenterOfRotationY(), 30);
    // Scaling 101x61 by 0.5 gives 50x30, the fractional halves dropped, while the texture fraction
    // stays that of the whole image.
    auto half = odd.getScaledCopy(0.5f);
    EXPECT_EQ(half->getWidth(), 50);
    EXPECT_EQ(half->getHeight(), 30);
    EXPECT_EQ(half->getTextureWidth(), odd.getTextureWidth()) << "a scaled copy draws the whole image";
}

TEST(Image, SubImagesMapPixelsToTextureFractions) {
    Image image(fake(100, 60, 128, 64));
    // Pixel 50,30 maps to 50/128 = 0.390625 and 30/64 = 0.46875 of the texture, and the 50x30 size
    // maps to the same fractions; the centre is half the sub-image's own width.
    auto sub = image.getSubImage(50, 30, 50, 30);
    EXPECT_EQ(sub->getTextureOffsetX(), 0.390625f);
    EXPECT_EQ(sub->getTextureOffsetY(), 0.46875f);
    EXPECT_EQ(sub->getTextureWidth(), 0.390625f);
    EXPECT_EQ(sub->getTextureHeight(), 0.46875f);
    EXPECT_EQ(sub->getWidth(), 50);
    EXPECT_EQ(sub->getCenterOfRotationX(), 25);
    EXPECT_EQ(sub->getTexture(), image.getTexture());
    // Offsets are relative to the parent, so a sub-image at 0,0 keeps the parent's offset, and its
    // width of 25 pixels is 25/128 = 0.1953125.
    auto subsub = sub->getSubImage(0, 0, 25, 15);
    EXPECT_EQ(subsub->getTextureOffsetX(), 0.390625f);
    EXPECT_EQ(subsub->getTextureOffsetY(), 0.46875f);
    EXPECT_EQ(subsub->getTextureWidth(), 0.1953125f);

    // A horizontal flip moves the start to the right edge, 0.78125, and makes the width negative,
    // so texture coordinates run right to left.
    auto flipped = image.getFlippedCopy(true, false);
    EXPECT_EQ(flipped->getTextureOffsetX(), 0.78125f);
    EXPECT_EQ(flipped->getTextureWidth(), -0.78125f);
    EXPECT_EQ(flipped->getTextureOffsetY(), 0.0f);
    EXPECT_EQ(image.getTextureOffsetX(), 0.0f) << "the original is unchanged";
    auto both = image.getFlippedCopy(true, true);
    EXPECT_EQ(both->getTextureOffsetY(), 0.9375f);
    EXPECT_EQ(both->getTextureHeight(), -0.9375f);
    // A sub-image of a flipped image runs the same way as its parent.
    EXPECT_LT(flipped->getSubImage(0, 0, 10, 10)->getTextureWidth(), 0.0f);
}

TEST(Image, CopyConstructorSharesTextureNotSettings) {
    Image image(fake(40, 20, 64, 32));
    image.setAlpha(0.5f);
    image.setRotation(30);
    image.setName("x");
    Image other(image);
    EXPECT_EQ(other.getWidth(), 40);
    EXPECT_EQ(other.getTexture(), image.getTexture());
    EXPECT_EQ(other.getAlpha(), 1.0f);
    EXPECT_EQ(other.getRotation(), 0.0f);
    EXPECT_FALSE(other.getName().has_value());
    EXPECT_EQ(other.getCenterOfRotationX(), 20);
}

TEST(Image, RotationKeepsTheSignOfItsModulo) {
    Image image(fake(4, 4, 4, 4));
    struct Case {
        float set, rotateBy, expected;
    };
    // Each case sets a rotation and then rotates by a delta: 725 wraps to 5, 5-10 gives -5 rather
    // than 355, -370 gives -10, and 350+20 wraps to 10, so the result keeps the sign of the sum.
    const Case cases[] = {{725, 0, 5}, {5, -10, -5}, {-30, 0, -30}, {370, 0, 10}, {-370, 0, -10}, {350, 20, 10}};
    for (const auto& c : cases) {
        image.setRotation(c.set);
        image.rotate(c.rotateBy);
        EXPECT_FLOAT_EQ(image.getRotation(), c.expected) << c.set << " " << c.rotateBy;
    }
}

TEST(Image, EnsureInvertedOnlyOnce) {
    Image image(fake(100, 60, 128, 64));
    // Reading the width first initialises the image, so ensureInverted starts from offset 0 and
    // height 0.9375.
    image.getWidth();
    image.ensureInverted();
    EXPECT_EQ(image.getTextureOffsetY(), 0.9375f);
    EXPECT_EQ(image.getTextureHeight(), -0.9375f);
    // A second call sees the image already inverted and leaves the negative height as it is.
    image.ensureInverted();
    EXPECT_EQ(image.getTextureOffsetY(), 0.9375f);
    EXPECT_EQ(image.getTextureHeight(), -0.9375f);
}

TEST(Image, DrawIsATranslatedQuadUndoneByInverseSteps) {
    Image image(fake(100, 60, 128, 64));
    image.getWidth();
    kxtest::RecordingGL gl;
    image.setRotation(90);
    // The expected list shows the draw order: colour, move to the position, rotate about the
    // centre (50,30), then the quad. The corners go top-left, bottom-left, bottom-right,
    // top-right. The transforms are then undone in reverse, with the angle negated.
    image.draw(10, 20);
    const std::vector<std::string> expected = {
        "glColor4f(1,1,1,1)",
        "glTranslatef(10,20,0)",
        "glTranslatef(50,30,0)",
        "glRotatef(90,0,0,1)",
        "glTranslatef(-50,-30,0)",
        "glBegin(7)",
        "glTexCoord2f(0,0)",
        "glVertex3f(0,0,0)",
        "glTexCoord2f(0,0.9375)",
        "glVertex3f(0,60,0)",
        "glTexCoord2f(0.78125,0.9375)",
        "glVertex3f(100,60,0)",
        "glTexCoord2f(0.78125,0)",
        "glVertex3f(100,0,0)",
        "glEnd()",
        "glTexCoord2f(0,0)",  // the back end's reset of the current coordinate
        "glTranslatef(50,30,0)",
        "glRotatef(-90,0,0,1)",
        "glTranslatef(-50,-30,0)",
        "glTranslatef(-10,-20,0)",
    };
    EXPECT_EQ(gl.texts(), expected);
}

TEST(Image, AlphaFadesTheFilterWithoutChangingIt) {
    Image image(fake(4, 4, 4, 4));
    image.setAlpha(0.5f);
    kxtest::RecordingGL gl;
    image.draw(0, 0);
    // With no tint the filter is white, and only its alpha takes the image's 0.5.
    EXPECT_EQ(gl.calls[0].toString(), "glColor4f(1,1,1,0.5)");
    gl.clear();
    Color tint(1.0f, 0.0f, 0.0f, 0.5f);
    // The tint's alpha of 0.5 times the image's alpha of 0.5 gives 0.25, while the tint object
    // passed in still holds 0.5 afterwards.
    image.draw(0, 0, tint);
    EXPECT_EQ(gl.calls[0].toString(), "glColor4f(1,0,0,0.25)");
    EXPECT_EQ(tint.a, 0.5f);
}

TEST(Image, CornerColoursPrecedeTheirVertices) {
    Image image(fake(4, 4, 4, 4));
    // BOTTOM_RIGHT is the third corner drawn, and index 4 lies past the four corners and throws.
    image.setColor(Image::BOTTOM_RIGHT, 0, 0, 1, 1);
    EXPECT_THROW(image.setColor(4, 0, 0, 0, 0), std::out_of_range);
    kxtest::RecordingGL gl;
    image.drawEmbedded(0, 0, 4, 4);
    std::vector<std::string> colours;
    for (const auto& c : gl.callsNamed("glColor4f")) colours.push_back(c.toString());
    EXPECT_EQ(colours, (std::vector<std::string>{"glColor4f(1,1,1,1)", "glColor4f(1,1,1,1)", "glColor4f(0,0,1,1)",
                                                 "glColor4f(1,1,1,1)"}));
    EXPECT_EQ(gl.texts()[6], "glColor4f(0,0,1,1)");  // before the third vertex, after two triples
}

TEST(Image, SourceRectangleForm) {
    Image image(fake(100, 60, 128, 64));
    image.getWidth();
    kxtest::RecordingGL gl;
    // Draws the source rectangle 50,30 to 100,60 into the screen rectangle 10,10 to 60,40. The
    // texture coordinates run from 50/128, 30/64 to 100/128, 60/64, and the quad is 50x30, placed
    // by a translation to 10,10.
    image.draw(10, 10, 60, 40, 50, 30, 100, 60);
    auto coords = gl.callsNamed("glTexCoord2f");
    auto vertices = gl.callsNamed("glVertex3f");
    ASSERT_EQ(coords.size(), 5u);  // the quad's four, then the back end's reset after its end
    EXPECT_EQ(coords[4].toString(), "glTexCoord2f(0,0)");
    EXPECT_EQ(coords[0].toString(), "glTexCoord2f(0.390625,0.46875)");
    EXPECT_EQ(coords[2].toString(), "glTexCoord2f(0.78125,0.9375)");
    EXPECT_EQ(vertices[2].toString(), "glVertex3f(50,30,0)");
    EXPECT_EQ(gl.callsNamed("glTranslatef")[0].toString(), "glTranslatef(10,10,0)");
}

TEST(Image, DrawCenteredUsesIntegerHalves) {
    Image image(fake(101, 61, 128, 64));
    image.getWidth();
    kxtest::RecordingGL gl;
    image.drawCentered(200, 200);
    // In integer arithmetic 101/2 = 50 and 61/2 = 30, so centring on 200,200 translates to
    // 150,170.
    EXPECT_EQ(gl.callsNamed("glTranslatef")[0].toString(), "glTranslatef(150,170,0)");
}

TEST(Image, BatchesAreExclusive) {
    Image a(fake(4, 4, 4, 4));
    Image b(fake(4, 4, 4, 4));
    kxtest::RecordingGL gl;
    // While a is in use, starting or ending b fails with a runtime_error. Drawing a's sub-image
    // adds to a's open batch, so the whole test emits one glBegin/glEnd pair with four vertices.
    a.startUse();
    try {
        b.startUse();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Attempt to start use of a sprite sheet before ending use with another - see endUse()");
    }
    try {
        b.endUse();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "The sprite sheet is not currently in use");
    }
    a.getSubImage(0, 0, 2, 2)->drawEmbedded(0, 0, 2, 2);
    a.endUse();
    EXPECT_EQ(gl.callsNamed("glBegin").size(), 1u);
    EXPECT_EQ(gl.callsNamed("glEnd").size(), 1u);
    EXPECT_EQ(gl.callsNamed("glVertex3f").size(), 4u);
    // Once a's use has ended, b can start and end normally.
    b.startUse();
    b.endUse();
}

TEST(Image, DestroyReleasesOnce) {
    auto texture = fake(4, 4, 4, 4);
    Image image(texture);
    image.destroy();
    // The second destroy finds the image already destroyed and does not release the texture again.
    image.destroy();
    EXPECT_EQ(texture->releases, 1);
    EXPECT_TRUE(image.isDestroyed());
}

TEST(Image, GetColorReadsTheTextureOnceAndFollowsFlips) {
    auto texture = fake(2, 2, 2, 2);
    // Red, green / blue, white.
    texture->pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    Image image(texture);
    // Pixels are laid out row by row at four bytes each, so (0,1) is the third pixel, blue.
    EXPECT_EQ(image.getColor(0, 0), Color(255, 0, 0, 255));
    EXPECT_EQ(image.getColor(1, 1), Color(255, 255, 255, 128));
    EXPECT_EQ(image.getColor(0, 1), Color(0, 0, 255, 255));
    // All three reads are served from one texture read cached on the image.
    EXPECT_EQ(texture->dataReads, 1);
    // Flipping both axes maps (0,0) to (1,1) and (1,0) to (0,1).
    auto flipped = image.getFlippedCopy(true, true);
    EXPECT_EQ(flipped->getColor(0, 0), Color(255, 255, 255, 128));
    EXPECT_EQ(flipped->getColor(1, 0), Color(0, 0, 255, 255));
    // x must lie in 0..width-1 and y in 0..height-1.
    EXPECT_THROW(image.getColor(2, 0), std::out_of_range);
    EXPECT_THROW(image.getColor(0, -1), std::out_of_range);
    image.flushPixelData();
    image.getColor(0, 0);
    // The flipped copy added one texture read of its own, and flushPixelData dropped the
    // original's cache, so the next getColor read the texture again.
    EXPECT_EQ(texture->dataReads, 3);

    auto rgb = fake(2, 2, 2, 2);
    // Without alpha each pixel takes three bytes, so (1,1) starts at byte 9 and reads 10, 11, 12.
    rgb->alpha = false;
    rgb->pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(Image(rgb).getColor(1, 1), Color(10, 11, 12));
}

TEST(Image, FlashWithAndWithoutTheSecondaryColour) {
    Image image(fake(4, 4, 4, 4));
    image.getWidth();
    kxtest::RecordingGL gl;
    image.drawFlash(0, 0, 4, 4, Color(1.0f, 0.5f, 0.0f, 1.0f));
    std::vector<std::string> seen;
    // glGetString calls are left out so the list holds only the drawing calls.
    for (const auto& c : gl.calls)
        if (c.name != "glGetString") seen.push_back(c.toString());
    ASSERT_GE(seen.size(), 5u);
    EXPECT_EQ(seen[0], "glColor4f(1,0.5,0,1)");
    EXPECT_EQ(seen[1], "glEnable(33880)");
    // The flash colour 1, 0.5, 0 becomes the bytes 255, 127, 0, since 0.5*255 = 127.5 is
    // truncated.
    EXPECT_EQ(seen[2], "glSecondaryColor3ubEXT(255,127,0)");
    EXPECT_EQ(seen[3], "glTexEnvi(8960,8704,8448)");
    EXPECT_EQ(seen.back(), "glDisable(33880)");

    gl.clear();
    // With only this extension listed, drawFlash takes the path without a secondary colour and
    // enables nothing.
    gl.extensions = "GL_ARB_multitexture";
    image.drawFlash(0, 0);
    EXPECT_TRUE(gl.callsNamed("glSecondaryColor3ubEXT").empty());
    EXPECT_TRUE(gl.callsNamed("glEnable").empty());
}

TEST(Image, PixelsThatCannotBeUploadedLeaveAnImageThatDrawsNothing) {
    kxtest::RecordingGL gl;
    EmptyImageData nothing(0, 0);
    // Zero-sized pixel data gives no texture. Drawing then emits no GL call at all, and any
    // getColor is out of range.
    Image image(nothing);
    EXPECT_EQ(image.getTexture(), nullptr);
    gl.clear();
    image.draw(10, 10);
    image.drawFlash(10, 10);
    EXPECT_TRUE(gl.calls.empty()) << gl.dump();
    EXPECT_THROW(image.getColor(0, 0), std::out_of_range);
}

}  // namespace
}  // namespace tavix
