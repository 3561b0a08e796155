/*
 * Opens an X display for the life of an XScreen and grabs its root window as one XImage, copying
 * it into a Screen's red, green and blue bytes; the destructor closes the display, and copying is
 * deleted so it is closed only once.
 */
#include "e2e/XScreen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdexcept>

namespace kxe2e {

XScreen::XScreen(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
    if (!display_) throw std::runtime_error("Cannot open X display " + display);
}

XScreen::~XScreen() {
    if (display_) XCloseDisplay(static_cast<Display*>(display_));
}

Screen XScreen::grab() {
    auto* d = static_cast<Display*>(display_);
    Window root = DefaultRootWindow(d);
    XWindowAttributes attributes;
    XGetWindowAttributes(d, root, &attributes);
    // The root window's size is asked for on each grab, so a screen whose size changes is still
    // read whole.
    XImage* image = XGetImage(d, root, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes,
                              ZPixmap);
    if (!image) throw std::runtime_error("Cannot grab the screen");
    Screen screen;
    screen.width = attributes.width;
    screen.height = attributes.height;
    screen.rgb.resize(std::size_t(screen.width) * std::size_t(screen.height) * 3);
    std::size_t i = 0;
    // The usual 24-bit screen is read straight from the image: a pixel at a time takes long enough to miss
    // a screen that shows for a third of a second.
    bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst && image->red_mask == 0xff0000 &&
                  image->green_mask == 0xff00 && image->blue_mask == 0xff;
    for (int y = 0; y < screen.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint8_t*>(image->data) + std::size_t(y) * image->bytes_per_line;
        for (int x = 0; x < screen.width; ++x) {
            if (direct) {
                // In this layout a pixel's bytes lie in memory as blue, green, red and an unused
                // one, hence the reversed order.
                screen.rgb[i++] = row[4 * x + 2];
                screen.rgb[i++] = row[4 * x + 1];
                screen.rgb[i++] = row[4 * x];
                continue;
            }
            // Any other layout goes through XGetPixel, one call per pixel, with the masked values
            // shifted down by 16 and 8.
            unsigned long p = XGetPixel(image, x, y);
            screen.rgb[i++] = std::uint8_t((p & image->red_mask) >> 16);
            screen.rgb[i++] = std::uint8_t((p & image->green_mask) >> 8);
            screen.rgb[i++] = std::uint8_t(p & image->blue_mask);
        }
    }
    XDestroyImage(image);
    return screen;
}

}  // namespace kxe2e
