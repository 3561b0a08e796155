#pragma once
// A saved file that is not a stream the game can read.
#include <string>

#include "org/brenlo/tavix/TavixException.h"

namespace kx {

class StreamFormatException : public tavix::TavixException {
public:
    explicit StreamFormatException(const std::string& message) : tavix::TavixException(message) {}
};

}  // namespace kx
