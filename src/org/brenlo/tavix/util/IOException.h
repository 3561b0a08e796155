#pragma once
// A failure to read or write external data (files, streams, decoders), with an optional cause.
#include <exception>
#include <string>

#include "org/brenlo/tavix/TavixException.h"

namespace tavix {

class IOException : public TavixException {
public:
    explicit IOException(const std::string& message) : TavixException(message) {}
    IOException(const std::string& message, std::exception_ptr cause) : TavixException(message, std::move(cause)) {}
};

}  // namespace tavix
