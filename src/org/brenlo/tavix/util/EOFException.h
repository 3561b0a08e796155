#pragma once
// The data ended before everything a reader needed had arrived.
#include <string>

#include "org/brenlo/tavix/util/IOException.h"

namespace tavix {

class EOFException : public IOException {
public:
    explicit EOFException(const std::string& message = "Unexpected end of file") : IOException(message) {}
};

}  // namespace tavix
