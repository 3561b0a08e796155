/*
 * An IOException that gathers the failures of several attempts. Its text is a fixed heading
 * followed by each failure's message on its own tab-indented line.
 */
#pragma once
// The failures of every decoder a composite tried, in order.
#include <exception>
#include <string>
#include <vector>

#include "org/brenlo/tavix/util/IOException.h"

namespace tavix {

class CompositeIOException : public IOException {
public:
    CompositeIOException() : IOException("Composite Exception: \n"), message("Composite Exception: \n") {}

    void addException(std::exception_ptr failure);
    const std::vector<std::exception_ptr>& getExceptions() const { return exceptions; }
    // what() returns this class's own message, which grows with each added failure, not the fixed
    // base text.
    const char* what() const noexcept override { return message.c_str(); }

private:
    std::vector<std::exception_ptr> exceptions;
    std::string message;
};

}  // namespace tavix
