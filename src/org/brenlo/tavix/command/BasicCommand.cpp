/*
 * Equality and hashing use the name only, so same-named commands share bindings and state.
 */
#include "org/brenlo/tavix/command/BasicCommand.h"

#include <functional>

namespace tavix {

bool BasicCommand::equals(const Command& other) const {
    const auto* o = dynamic_cast<const BasicCommand*>(&other);
    return o && o->name == name;
}

std::size_t BasicCommand::hashCode() const { return std::hash<std::string>{}(name); }

}  // namespace tavix
