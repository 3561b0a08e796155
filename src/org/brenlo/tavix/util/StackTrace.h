#pragma once
// What stands in for a stack trace: there is no portable one, so the chain of causes is printed.
#include <exception>
#include <ostream>

namespace tavix {

/// The failure's message on a tab-indented line, then its causes as printCauses gives them.
void printStackTrace(std::ostream& out, const std::exception& failure);
/// One "Caused by: " line per cause of the failure; nothing for a failure without one.
void printCauses(std::ostream& out, const std::exception& failure);

}  // namespace tavix
