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
    XImage* image = XGetImage(d, root, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes,
                              ZPixmap);
    if (!image) throw std::runtime_error("Cannot grab the screen");
    Screen screen;
    screen.width = attributes.width;
    screen.height = attributes.height;
    screen.rgb.resize(std::size_t(screen.width) * std::size_t(screen.height) * 3);
    std::size_t i = 0;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
            unsigned long p = XGetPixel(image, x, y);
            screen.rgb[i++] = std::uint8_t((p & image->red_mask) >> 16);
            screen.rgb[i++] = std::uint8_t((p & image->green_mask) >> 8);
            screen.rgb[i++] = std::uint8_t(p & image->blue_mask);
        }
    XDestroyImage(image);
    return screen;
}

}  // namespace kxe2e
