#pragma once
// A failure reported by the platform layer (no display, a mode it cannot set, a cursor it refuses).
#include <string>

#include "org/brenlo/tavix/TavixException.h"

namespace tavix {

class PlatformException : public TavixException {
public:
    explicit PlatformException(const std::string& message) : TavixException(message) {}
};

}  // namespace tavix
