#pragma once
// A picture without texture that only has a size: for logic that reads sizes and never draws.
#include "org/brenlo/tavix/Image.h"

namespace kxtest {

class SizedImage : public tavix::Image {
public:
    SizedImage(int w, int h) : w(w), h(h) {}
    int getWidth() override { return w; }
    int getHeight() override { return h; }

private:
    int w, h;
};

}  // namespace kxtest
