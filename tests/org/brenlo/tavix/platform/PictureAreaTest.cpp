// The picture scaled to fit a display of another size: centred, its shape kept, and points mapped back.
#include <gtest/gtest.h>

#include "org/brenlo/tavix/platform/PictureArea.h"

namespace tavix {
namespace {

TEST(PictureAreaTest, FitsCentredKeepingTheShape) {
    struct Case {
        int displayWidth, displayHeight;
        int x, y, width, height;
    } cases[] = {
        {800, 600, 0, 0, 800, 600},         // smaller, same shape: no bars
        {1920, 1080, 240, 0, 1440, 1080},   // wide: bars left and right
        {1280, 1024, 0, 32, 1280, 960},     // tall: bars above and below
        {1024, 768, 0, 0, 1024, 768},       // the picture's own size
        {1366, 768, 171, 0, 1024, 768},     // an odd margin: the extra pixel goes right
    };
    for (const Case& c : cases) {
        PictureArea a = PictureArea::fit(1024, 768, c.displayWidth, c.displayHeight);
        EXPECT_EQ(a, (PictureArea{1024, 768, c.x, c.y, c.width, c.height})) << c.displayWidth << "x" << c.displayHeight;
    }
}

TEST(PictureAreaTest, DisplayPointsMapToPicturePixelsAndBack) {
    PictureArea a = PictureArea::fit(1024, 768, 1920, 1080);
    // The area's edges are the picture's edges; the bars fall outside it.
    EXPECT_EQ(a.toPictureX(240), 0);
    EXPECT_EQ(a.toPictureX(240 + 1439), 1023);
    EXPECT_LT(a.toPictureX(239), 0);
    EXPECT_GE(a.toPictureX(1680), 1024);
    EXPECT_EQ(a.toPictureY(0), 0);
    EXPECT_EQ(a.toPictureY(1079), 767);
    // A button's centre in the picture is where the scaled picture shows it.
    EXPECT_EQ(a.toDisplayX(500), 240 + 703);
    EXPECT_EQ(a.toPictureX(a.toDisplayX(500)), 500);
    EXPECT_EQ(a.toPictureY(a.toDisplayY(233)), 233);
    EXPECT_EQ(a.toPictureDX(-14), -10);

    PictureArea small = PictureArea::fit(1024, 768, 800, 600);
    EXPECT_EQ(small.toPictureX(400), 512);
    EXPECT_EQ(small.toPictureY(599), 767);
    EXPECT_EQ(small.toDisplayX(1024), 800);
}

}  // namespace
}  // namespace tavix
