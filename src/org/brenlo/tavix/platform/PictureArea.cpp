#include "org/brenlo/tavix/platform/PictureArea.h"

#include <algorithm>
#include <cmath>

namespace tavix {

namespace {
// Floor division, so that points left of or below the area map below 0 rather than onto it.
long long floorDiv(long long n, long long d) {
    long long q = n / d;
    if (n % d != 0 && (n < 0) != (d < 0)) --q;
    return q;
}

// A distance.
int scaled(int value, int to, int from) {
    if (from <= 0) return value;
    return static_cast<int>(floorDiv(static_cast<long long>(value) * to, from));
}

// A pixel, by its centre.
int scaledPixel(int value, int to, int from) {
    if (from <= 0) return value;
    return static_cast<int>(floorDiv((2LL * value + 1) * to, 2LL * from));
}
}  // namespace

PictureArea PictureArea::fit(int pictureWidth, int pictureHeight, int displayWidth, int displayHeight) {
    PictureArea area;
    area.pictureWidth = pictureWidth;
    area.pictureHeight = pictureHeight;
    if (pictureWidth <= 0 || pictureHeight <= 0 || displayWidth <= 0 || displayHeight <= 0) {
        area.width = pictureWidth;
        area.height = pictureHeight;
        return area;
    }
    // The side that runs out first sets the scale; the other is rounded to keep the picture's shape.
    if (static_cast<long long>(displayWidth) * pictureHeight <= static_cast<long long>(displayHeight) * pictureWidth) {
        area.width = displayWidth;
        area.height = std::max(1, static_cast<int>(std::lround(double(displayWidth) * pictureHeight / pictureWidth)));
    } else {
        area.height = displayHeight;
        area.width = std::max(1, static_cast<int>(std::lround(double(displayHeight) * pictureWidth / pictureHeight)));
    }
    area.x = (displayWidth - area.width) / 2;
    area.y = (displayHeight - area.height) / 2;
    return area;
}

int PictureArea::toPictureX(int displayX) const { return scaledPixel(displayX - x, pictureWidth, width); }
int PictureArea::toPictureY(int displayY) const {
    // Counted from the top, the row's top edge is its index, so the row is mapped by its centre as x is; the
    // picture row's index then turns back into its top edge counted from the bottom.
    return pictureHeight - scaledPixel(y + height - displayY, pictureHeight, height);
}
int PictureArea::toPictureDX(int displayDX) const { return scaled(displayDX, pictureWidth, width); }
int PictureArea::toPictureDY(int displayDY) const { return scaled(displayDY, pictureHeight, height); }

int PictureArea::toDisplayX(float pictureX) const {
    if (pictureWidth <= 0) return x + static_cast<int>(std::lround(pictureX));
    return x + static_cast<int>(std::lround(double(pictureX) * width / pictureWidth));
}

int PictureArea::toDisplayY(float pictureY) const {
    if (pictureHeight <= 0) return y + static_cast<int>(std::lround(pictureY));
    return y + static_cast<int>(std::lround(double(pictureY) * height / pictureHeight));
}

}  // namespace tavix
