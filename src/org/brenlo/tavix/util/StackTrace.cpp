#include "org/brenlo/tavix/util/StackTrace.h"

#include "org/brenlo/tavix/TavixException.h"

namespace tavix {

void printStackTrace(std::ostream& out, const std::exception& failure) {
    out << "\t" << failure.what() << '\n';
    auto* t = dynamic_cast<const TavixException*>(&failure);
    std::exception_ptr cause = t ? t->getCause() : nullptr;
    while (cause) {
        try {
            std::rethrow_exception(cause);
        } catch (const TavixException& e) {
            out << "Caused by: " << e.what() << '\n';
            cause = e.getCause();
        } catch (const std::exception& e) {
            out << "Caused by: " << e.what() << '\n';
            cause = nullptr;
        } catch (...) {
            cause = nullptr;
        }
    }
    out.flush();
}

}  // namespace tavix
