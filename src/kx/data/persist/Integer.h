#pragma once
// A stored whole number with an identity: the saved files share a number record between all uses of
// one instance, so the identity decides whether a later use is written as a back-reference.
#include <cstdint>
#include <memory>

namespace kx {

class Integer {
public:
    explicit Integer(int32_t value) : value(value) {}

    const int32_t value;

    /// The one shared instance for a value in -128..127 (every number the profiles store), a new one
    /// otherwise.
    static std::shared_ptr<const Integer> valueOf(int32_t value);
};

}  // namespace kx
