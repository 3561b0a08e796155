#pragma once
// Marks what controls are bound to. Commands key hash maps, so each kind says when two are equal.
#include <cstddef>

namespace tavix {

class Command {
public:
    virtual ~Command() = default;
    /// Identity unless a kind says otherwise.
    virtual bool equals(const Command& other) const { return this == &other; }
    virtual std::size_t hashCode() const { return reinterpret_cast<std::size_t>(this); }
};

}  // namespace tavix
