#pragma once
// A failure reported by the platform layer (no display, a mode it cannot set, a cursor it refuses).
#include <stdexcept>
#include <string>

namespace tavix {

class PlatformException : public std::runtime_error {
public:
    explicit PlatformException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tavix
