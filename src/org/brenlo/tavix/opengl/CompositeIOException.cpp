#include "org/brenlo/tavix/opengl/CompositeIOException.h"

namespace tavix {

// The message line for a failure is its what() text. A failure that is not a std::exception adds
// the text "unknown failure".
void CompositeIOException::addException(std::exception_ptr failure) {
    exceptions.push_back(failure);
    std::string text = "unknown failure";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
    }
    message += "\t" + text + "\n";
}

}  // namespace tavix
