#pragma once
// The message of the failure of type E that a call raised, followed by the messages of its causes
// (" <- " between them), or none when it returned. Tables of bad input check it, so a row fails for the
// check it is about and not for any other refusal.
#include <exception>
#include <optional>
#include <string>

#include "org/brenlo/tavix/TavixException.h"

namespace kxtest {

inline std::string withCauses(const std::exception& failure) {
    std::string text = failure.what();
    std::exception_ptr cause;
    if (auto* t = dynamic_cast<const tavix::TavixException*>(&failure)) cause = t->getCause();
    else if (auto* n = dynamic_cast<const std::nested_exception*>(&failure)) cause = n->nested_ptr();
    if (cause) {
        try {
            std::rethrow_exception(cause);
        } catch (const std::exception& e) {
            text += " <- " + withCauses(e);
        } catch (...) {
        }
    }
    return text;
}

template <class E, class Call>
std::optional<std::string> thrownMessage(Call&& call) {
    try {
        call();
    } catch (const E& e) {
        return withCauses(e);
    }
    return std::nullopt;
}

}  // namespace kxtest
