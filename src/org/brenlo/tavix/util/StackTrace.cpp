/*
 * Writes a failure's message and then its chain of causes. Each cause is found either as an engine
 * exception's stored cause or as a standard nested exception. Each link is rethrown only to reach
 * its std::exception form.
 */
#include "org/brenlo/tavix/util/StackTrace.h"

#include <exception>

#include "org/brenlo/tavix/TavixException.h"

namespace tavix {

namespace {
// The failure that led to this one: an engine error's cause, or what another failure nests.
std::exception_ptr causeOf(const std::exception& failure) {
    // The engine type is checked first, so an exception that is both kinds follows its stored
    // cause.
    if (auto* t = dynamic_cast<const TavixException*>(&failure)) return t->getCause();
    if (auto* n = dynamic_cast<const std::nested_exception*>(&failure)) return n->nested_ptr();
    return nullptr;
}
}  // namespace

void printStackTrace(std::ostream& out, const std::exception& failure) {
    // The outermost message is indented with a tab, while the cause lines below it are not.
    out << "\t" << failure.what() << '\n';
    printCauses(out, failure);
}

void printCauses(std::ostream& out, const std::exception& failure) {
    std::exception_ptr cause = causeOf(failure);
    while (cause) {
        try {
            // Rethrowing is the only way to reach the exception that an exception_ptr holds.
            std::rethrow_exception(cause);
        } catch (const std::exception& e) {
            out << "Caused by: " << e.what() << '\n';
            cause = causeOf(e);
        } catch (...) {
            // A cause that is not a std::exception has no message to print, so the chain stops
            // there.
            cause = nullptr;
        }
    }
    // Flushed once at the end so the whole chain appears together, even when there are no causes.
    out.flush();
}

}  // namespace tavix
