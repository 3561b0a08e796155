#pragma once
// A resource that was registered but turned out unreadable when first used: the file is damaged, not the
// code wrong, and the game cannot go on without it. The game loop reports it as it stands.
#include <exception>
#include <string>
#include <utility>

#include "org/brenlo/tavix/TavixException.h"

namespace tavix {

class ResourceException : public TavixException {
public:
    ResourceException(const std::string& message, std::exception_ptr cause)
        : TavixException(message, std::move(cause)) {}
};

}  // namespace tavix
