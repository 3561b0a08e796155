#pragma once
// A failure to read or write external data (files, streams, decoders), with an optional cause.
#include <exception>
#include <stdexcept>
#include <string>

namespace tavix {

class IOException : public std::runtime_error {
public:
    explicit IOException(const std::string& message) : std::runtime_error(message) {}
    IOException(const std::string& message, std::exception_ptr cause)
        : std::runtime_error(message), cause_(std::move(cause)) {}

    /// The failure that led to this one, or null.
    std::exception_ptr getCause() const { return cause_; }

private:
    std::exception_ptr cause_;
};

}  // namespace tavix
