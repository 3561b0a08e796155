#pragma once
// A window icon: RGBA bytes, top row first.
#include <cstdint>
#include <vector>

namespace tavix {

struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

}  // namespace tavix
