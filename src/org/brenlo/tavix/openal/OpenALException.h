#pragma once
// A sound failure: an OpenAL call left an error pending (with its code), or the device refused something.
#include <string>

#include "org/brenlo/tavix/TavixException.h"

namespace tavix {

class OpenALException : public TavixException {
public:
    explicit OpenALException(int errorCode);
    explicit OpenALException(const std::string& message, int errorCode = 0);

    int getErrorCode() const { return errorCode_; }

private:
    int errorCode_;
};

}  // namespace tavix
