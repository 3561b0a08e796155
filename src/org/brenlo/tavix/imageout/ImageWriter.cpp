#include "org/brenlo/tavix/imageout/ImageWriter.h"

#include <climits>
#include <cmath>

namespace tavix {

std::uint8_t ImageWriter::channelByte(float channel) {
    float scaled = channel * 255.0f;
    // Out-of-range channels saturate and NaN reads as 0, so the conversion itself is always defined.
    if (std::isnan(scaled)) return 0;
    if (scaled >= static_cast<float>(INT_MAX)) return static_cast<std::uint8_t>(INT_MAX & 0xFF);
    if (scaled <= static_cast<float>(INT_MIN)) return 0;
    return static_cast<std::uint8_t>(static_cast<int>(scaled) & 0xFF);
}

}  // namespace tavix
