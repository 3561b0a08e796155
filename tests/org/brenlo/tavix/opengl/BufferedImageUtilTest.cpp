/*
 * Tests BufferedImageUtil's in-place copyArea on a Picture and its upload of a Picture into a
 * padded power-of-two texture. RecordingGL captures GL calls as strings so the texture parameters
 * and upload format can be compared. It also checks that LocatedImage draws at its own position,
 * size and colour.
 */
#include "org/brenlo/tavix/opengl/BufferedImageUtil.h"

#include <gtest/gtest.h>

#include "org/brenlo/tavix/opengl/LocatedImage.h"
#include "support/FakeTexture.h"
#include "support/RecordingGL.h"

namespace tavix {
namespace {

// A picture whose pixel (x, y) holds x and y in red and green, opaque.
Picture numbered(int width, int height) {
    Picture p(width, height, true);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            std::uint8_t* px = p.pixel(x, y);
            px[0] = static_cast<std::uint8_t>(x);
            px[1] = static_cast<std::uint8_t>(y);
            px[3] = 255;
        }
    return p;
}

TEST(BufferedImageUtil, CopyAreaReadsTheWholeAreaBeforeWriting) {
    struct Case {
        int x, y, w, h, dx, dy;
    };
    // Overlapping both ways, and partly outside the picture.
    for (const Case& c : {Case{0, 0, 4, 1, 1, 0}, Case{1, 0, 4, 1, -1, 0}, Case{0, 0, 2, 3, 0, 1}, Case{3, 1, 9, 9, 1, 1}}) {
        Picture picture = numbered(5, 4);
        BufferedImageUtil::copyArea(picture, c.x, c.y, c.w, c.h, c.dx, c.dy);
        for (int y = 0; y < 4; y++) {
            for (int x = 0; x < 5; x++) {
                int sx = x - c.dx, sy = y - c.dy;
                bool copied = sx >= c.x && sx < c.x + c.w && sy >= c.y && sy < c.y + c.h && sx >= 0 && sx < 5 &&
                              sy >= 0 && sy < 4;
                int ex = copied ? sx : x, ey = copied ? sy : y;
                EXPECT_EQ(picture.pixel(x, y)[0], ex) << x << "," << y;
                EXPECT_EQ(picture.pixel(x, y)[1], ey) << x << "," << y;
            }
        }
    }
    // A half-transparent source blends over what is there.
    Picture blend(2, 1, true);
    std::uint8_t* a = blend.pixel(0, 0);
    a[0] = 255, a[3] = 128;
    std::uint8_t* b = blend.pixel(1, 0);
    b[2] = 255, b[3] = 255;
    // The source red is 255 at alpha 128 over opaque blue. Red becomes 255 × 128/255 = 128 and
    // blue becomes 255 × 127/255 = 127, while alpha stays 255.
    BufferedImageUtil::copyArea(blend, 0, 0, 1, 1, 1, 0);
    EXPECT_EQ(blend.pixel(1, 0)[0], 128);
    EXPECT_EQ(blend.pixel(1, 0)[2], 127);
    EXPECT_EQ(blend.pixel(1, 0)[3], 255);
}

TEST(BufferedImageUtil, UploadsThePictureInAPowerOfTwoTexture) {
    kxtest::RecordingGL gl;
    Picture opaque = numbered(3, 5);
    // Marking the picture opaque makes it upload as RGB. The picture in the second half keeps its
    // alpha and uploads as RGBA.
    opaque.hasAlpha = false;
    auto texture = BufferedImageUtil::getTexture("picture", opaque, SGL::GL_NEAREST);
    EXPECT_EQ(texture->getTextureRef(), "picture");
    EXPECT_EQ(texture->getImageWidth(), 3);
    EXPECT_EQ(texture->getImageHeight(), 5);
    // Each side is padded to the next power of two: 3 becomes 4 and 5 becomes 8. The image size
    // stays 3 by 5.
    EXPECT_EQ(texture->getTextureWidth(), 4);
    EXPECT_EQ(texture->getTextureHeight(), 8);
    EXPECT_FALSE(texture->hasAlpha());
    std::string id = std::to_string(texture->getTextureID());
    EXPECT_EQ(gl.callsNamed("glBindTexture").back().toString(), "glBindTexture(3553," + id + ")");
    // Nearest both ways, mirror-clamped where offered, RGB into RGBA8.
    auto parameters = gl.callsNamed("glTexParameteri");
    ASSERT_EQ(parameters.size(), 4u);
    EXPECT_EQ(parameters[0].toString(), "glTexParameteri(3553,10241,9728)");
    EXPECT_EQ(parameters[2].toString(), "glTexParameteri(3553,10242,34627)");
    EXPECT_EQ(gl.callsNamed("glTexImage2D").back().toString(), "glTexImage2D(3553,0,32856,4,8,0,6407,5121)");

    // With no extensions offered, the default filter applies and the mirror wrap is replaced by a
    // plain clamp. A 2 by 2 picture is already a power of two and is uploaded unpadded.
    gl.extensions = "";
    gl.clear();
    BufferedImageUtil::getTexture("plain", numbered(2, 2));
    EXPECT_EQ(gl.callsNamed("glTexParameteri")[0].toString(), "glTexParameteri(3553,10241,9729)");
    EXPECT_EQ(gl.callsNamed("glTexParameteri")[2].toString(), "glTexParameteri(3553,10242,10496)");
    EXPECT_EQ(gl.callsNamed("glTexImage2D").back().toString(), "glTexImage2D(3553,0,32856,2,2,0,6408,5121)");
}

TEST(LocatedImage, DrawsAtItsPlaceSizeAndTint) {
    kxtest::RecordingGL gl;
    LocatedImage located(std::make_shared<Image>(std::make_shared<kxtest::FakeTexture>(10, 20, 16, 32)), 5, 6);
    EXPECT_EQ(located.getWidth(), 10);
    EXPECT_EQ(located.getHeight(), 20);
    // setWidth changes only the drawn width, so the quad runs to 30 across while its height stays
    // the texture's image height of 20.
    located.setWidth(30);
    located.setColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    gl.clear();
    located.draw();
    EXPECT_EQ(gl.callsNamed("glColor4f").front().toString(), "glColor4f(1,0,0,1)");
    EXPECT_EQ(gl.callsNamed("glTranslatef").front().toString(), "glTranslatef(5,6,0)");
    EXPECT_EQ(gl.callsNamed("glVertex3f")[2].toString(), "glVertex3f(30,20,0)");
}

}  // namespace
}  // namespace tavix
