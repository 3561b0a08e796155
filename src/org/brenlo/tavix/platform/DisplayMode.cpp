/*
 * Formats a mode as width x height x bits @frequency Hz; unset fields print 0.
 */
#include "org/brenlo/tavix/platform/DisplayMode.h"

namespace tavix {

std::string DisplayMode::toString() const {
    return std::to_string(width) + " x " + std::to_string(height) + " x " + std::to_string(bitsPerPixel) + " @" +
           std::to_string(frequency) + "Hz";
}

}  // namespace tavix
