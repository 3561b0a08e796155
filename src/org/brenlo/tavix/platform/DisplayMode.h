#pragma once
// A display mode as the platform reports it.
#include <string>

namespace tavix {

class DisplayMode {
public:
    DisplayMode() = default;
    DisplayMode(int width, int height, int bitsPerPixel = 0, int frequency = 0)
        : width(width), height(height), bitsPerPixel(bitsPerPixel), frequency(frequency) {}

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    int getBitsPerPixel() const { return bitsPerPixel; }
    int getFrequency() const { return frequency; }

    bool operator==(const DisplayMode&) const = default;

    /// "1024 x 768 x 32 @60Hz", the form of the container's log lines.
    std::string toString() const;

private:
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int frequency = 0;
};

}  // namespace tavix
