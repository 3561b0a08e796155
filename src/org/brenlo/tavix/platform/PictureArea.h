#pragma once
// Where a picture of a fixed size shows on a display of another size: scaled by one factor to fit, centred,
// the rest of the display left black. Display coordinates count from the bottom-left corner, as OpenGL
// and the platform's mouse do.
namespace tavix {

struct PictureArea {
    /// The picture's own size, the one the game draws and the input reports in.
    int pictureWidth = 0;
    int pictureHeight = 0;
    /// The rectangle of the display that shows it, in display pixels.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    /// The largest centred area of the picture's shape on a display of this size.
    static PictureArea fit(int pictureWidth, int pictureHeight, int displayWidth, int displayHeight);
    /// Whether the picture shows at another size than its own; a display as wide or as tall as the picture
    /// only centres it.
    bool isScaled() const { return width != pictureWidth || height != pictureHeight; }

    /// A display point in picture pixels; points on the black bars fall outside the picture. x is a column,
    /// mapped by its centre. y is the platform mouse's: a row named by its top edge, counted from the bottom
    /// (1 for the bottom row, the height for the top one); it maps to the picture row under the row's centre,
    /// named the same way.
    int toPictureX(int displayX) const;
    int toPictureY(int displayY) const;
    /// A distance along the display in picture pixels.
    int toPictureDX(int displayDX) const;
    int toPictureDY(int displayDY) const;
    /// A picture point (or edge) on the display.
    int toDisplayX(float pictureX) const;
    int toDisplayY(float pictureY) const;

    bool operator==(const PictureArea&) const = default;
};

}  // namespace tavix
