#pragma once
// The engine's error family. TavixException is the base of every failure the engine reports on purpose:
// I/O (IOException), the platform layer (PlatformException), sound (OpenALException) and the game's
// stream-format errors derive from it, so one handler catches them all. A failure that wraps another
// carries it as its cause: given to the constructor, or nested with std::throw_with_nested.
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

namespace tavix {

class TavixException : public std::runtime_error {
public:
    explicit TavixException(const std::string& message);
    TavixException(const std::string& message, std::exception_ptr cause);

    /// The failure that led to this one (given or nested), or null.
    std::exception_ptr getCause() const;

private:
    std::exception_ptr cause_;
};

/// A programming failure for operations a type refuses; not meant to be handled.
class OperationNotSupportedException : public std::logic_error {
public:
    explicit OperationNotSupportedException(const std::string& message) : std::logic_error(message) {}
};

}  // namespace tavix
