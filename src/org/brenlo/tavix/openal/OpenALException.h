#pragma once
// An OpenAL call left an error pending; carries the OpenAL error code.
#include <stdexcept>
#include <string>

namespace tavix {

class OpenALException : public std::runtime_error {
public:
    explicit OpenALException(int errorCode);
    explicit OpenALException(const std::string& message, int errorCode = 0);

    int getErrorCode() const { return errorCode_; }

private:
    int errorCode_;
};

}  // namespace tavix
