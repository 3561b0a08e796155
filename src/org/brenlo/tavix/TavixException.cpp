#include "org/brenlo/tavix/TavixException.h"

namespace tavix {

TavixException::TavixException(const std::string& message) : std::runtime_error(message) {}

TavixException::TavixException(const std::string& message, std::exception_ptr cause)
    : std::runtime_error(message), cause_(std::move(cause)) {}

}  // namespace tavix
