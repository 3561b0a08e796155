#pragma once
// The engine's ordinary failure: a message and an optional cause.
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

namespace tavix {

class TavixException : public std::runtime_error {
public:
    explicit TavixException(const std::string& message);
    TavixException(const std::string& message, std::exception_ptr cause);

    /// The failure that led to this one, or null.
    std::exception_ptr getCause() const { return cause_; }

private:
    std::exception_ptr cause_;
};

/// A programming failure for operations a type refuses; not meant to be handled.
class OperationNotSupportedException : public std::logic_error {
public:
    explicit OperationNotSupportedException(const std::string& message) : std::logic_error(message) {}
};

}  // namespace tavix
