#pragma once
// A whole decoded Ogg stream: 16-bit samples in the machine's byte order, channels interleaved.
#include <vector>

namespace tavix {

struct OggData {
    std::vector<unsigned char> data;
    int rate = 0;
    int channels = 0;
};

}  // namespace tavix
