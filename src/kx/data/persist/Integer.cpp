/*
 * Hands out Integer instances and reuses one of 256 cached ones for -128..127, so equal small
 * values share one identity; for example, 5 is cache[133].
 */
#include "kx/data/persist/Integer.h"

#include <array>

namespace kx {

std::shared_ptr<const Integer> Integer::valueOf(int32_t value) {
    static const auto cache = [] {
        std::array<std::shared_ptr<const Integer>, 256> all;
        for (int i = 0; i < 256; ++i) all[i] = std::make_shared<const Integer>(i - 128);
        return all;
    }();
    if (value >= -128 && value <= 127) return cache[value + 128];
    return std::make_shared<const Integer>(value);
}

}  // namespace kx
