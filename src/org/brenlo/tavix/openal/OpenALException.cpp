/*
 * Builds the messages for OpenAL error codes: the five standard AL errors get a name, any other
 * code gets "Unknown error", and the number is appended.
 */
#include "org/brenlo/tavix/openal/OpenALException.h"

#include <AL/al.h>

namespace tavix {

namespace {
std::string describe(int code) {
    const char* name = nullptr;
    switch (code) {
        case AL_INVALID_NAME: name = "Invalid Name"; break;
        case AL_INVALID_ENUM: name = "Invalid Enum"; break;
        case AL_INVALID_VALUE: name = "Invalid Value"; break;
        case AL_INVALID_OPERATION: name = "Invalid Operation"; break;
        case AL_OUT_OF_MEMORY: name = "Out of Memory"; break;
        default: name = "Unknown error"; break;
    }
    // For AL_INVALID_VALUE, for example, the text is "OpenAL error: Invalid Value (" followed by
    // the code and ")".
    return std::string("OpenAL error: ") + name + " (" + std::to_string(code) + ")";
}
}  // namespace

OpenALException::OpenALException(int errorCode) : TavixException(describe(errorCode)), errorCode_(errorCode) {}

OpenALException::OpenALException(const std::string& message, int errorCode)
    : TavixException(message), errorCode_(errorCode) {}

}  // namespace tavix
