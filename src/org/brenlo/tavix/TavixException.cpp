/*
 * Builds engine errors with an optional cause; getCause prefers that cause over an exception
 * nested by std::throw_with_nested.
 */
#include "org/brenlo/tavix/TavixException.h"

namespace tavix {

TavixException::TavixException(const std::string& message) : std::runtime_error(message) {}

TavixException::TavixException(const std::string& message, std::exception_ptr cause)
    : std::runtime_error(message), cause_(std::move(cause)) {}

std::exception_ptr TavixException::getCause() const {
    if (cause_) return cause_;
    // throw_with_nested throws a type deriving from this class and std::nested_exception, so the
    // cross-cast finds it.
    if (auto* nested = dynamic_cast<const std::nested_exception*>(this)) return nested->nested_ptr();
    return nullptr;
}

}  // namespace tavix
