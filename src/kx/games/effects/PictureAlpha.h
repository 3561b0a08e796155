#pragma once
// Where a picture lies in its texture, and the alpha of that texture read back: what the cheaper ways of
// drawing frames and opaque pictures look at once per picture.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "org/brenlo/tavix/Image.h"

namespace kx {

struct PictureAlpha {
    /// The picture's w by h region at (x0, y0) of its texture, rows of `stride` alpha bytes.
    int x0, y0, w, h, stride;
    std::vector<std::uint8_t> alpha;

    /// Names the region: sprites of one atlas share its texture, and each is known by where it lies in it.
    using Key = std::tuple<std::string, int, int, int, int>;
    /// The key of a picture with a texture with alpha, not flipped and inside its texture; none otherwise.
    static std::optional<Key> keyOf(tavix::Image& picture);
    /// Reads the alpha of the picture's texture back (a quarter of the memory of its colours); call it only
    /// for a picture keyOf gives a key.
    static PictureAlpha read(tavix::Image& picture);
};

}  // namespace kx
